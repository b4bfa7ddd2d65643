// The pause: one flag the rules read, and a frame whose time step is zero while it is set.
#include "game/pause.h"

#include <GLFW/glfw3.h>

#include "input/key_latch.h"
#include "state/aids.h"
#include "state/app.h"
#include "state/game.h"

namespace {

void handlePauseKey()
{
    if (pressedOnce(pKeyLatch, GLFW_KEY_P))
        worldPaused = !worldPaused;
}

} // namespace

// The clock itself keeps running: the frame after the pause takes only its own time, not the
// pause's, so nothing jumps ahead when the game goes on.
void holdWorldWhilePaused()
{
    handlePauseKey();
    if (worldPaused)
        deltaTime = 0.0f;
}
