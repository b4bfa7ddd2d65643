// The game state in one console line at exit, for tests that drive the real program from
// outside and must judge what the game made of their input.
#include "platform/state_report.h"

#include <cstdio>
#include <cstdlib>

#include "state/aids.h"
#include "state/app.h"
#include "state/game.h"
#include "state/input.h"
#include "state/platform.h"

namespace {

// Counts the true flags among exactly ten; for example, two alive entries give 2.
int aliveCount(const bool (&alive)[10])
{
    int count = 0;
    for (bool a : alive)
        count += a ? 1 : 0;
    return count;
}

} // namespace

void reportStateIfAsked()
{
    // Only whether the variable exists matters, so any value, even an empty one, turns the report
    // on.
    if (std::getenv("VELMORA_STATE_REPORT") == nullptr)
        return;
    // %.9g prints each float with nine significant digits, enough to read the same float back.
    // Booleans are printed as 0 or 1, and the line starts with "state" so a test can pick it out
    // of other output.
    std::printf("state camera=%s yaw=%.9g pitch=%.9g zoom=%.9g position=%.9g,%.9g,%.9g front=%.9g,%.9g,%.9g "
                "worldAngleX=%.9g worldAngleZ=%.9g orbitAngle=%.9g waterAngle=%.9g spinAngle=%.9g "
                "heartsLeft=%d diamondsLeft=%d heartsAlive=%d diamondsAlive=%d rotationSpeed=%.9g "
                "jumping=%d jumpFalling=%d playerHeight=%.9g groundHeight=%.9g jumpPeak=%.9g deltaTime=%.9g "
                "roundSeconds=%.9g paused=%d dataFolder=%s\n",
                camera.getName().c_str(), camera.yaw, camera.pitch, camera.zoom, camera.position.x,
                camera.position.y, camera.position.z, camera.front.x, camera.front.y, camera.front.z, worldAngleX,
                worldAngleZ, orbitAngle, waterAngle, spinAngle, heartsLeft, diamondsLeft, aliveCount(heartAlive),
                aliveCount(diamondAlive), rotationSpeed, jumping ? 1 : 0, jumpFalling ? 1 : 0, playerHeight,
                groundHeight, jumpPeak, deltaTime, roundSeconds, worldPaused ? 1 : 0, dataFolder.c_str());
    // Flushed at once so the line reaches a pipe or file even when stdout is buffered and the
    // program ends soon after.
    std::fflush(stdout);
}
