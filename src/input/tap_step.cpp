// The tap step: the part of a first frame's turn beyond the tap step is taken back, exactly as
// the controls made it (the sky's extra turn from A and D included).
#include "input/tap_step.h"

#include <GLFW/glfw3.h>

#include "app/globals.h"
#include "input/controls.h"
#include "input/globals.h"

namespace {

// The change one second of turning makes to worldAngleX, worldAngleZ and orbitAngle.
struct TurnKey {
    int key;
    float angleX;
    float angleZ;
    float orbit;
};

const TurnKey turnKeys[4] = {
    {GLFW_KEY_W, 1.0f, 0.0f, 0.0f},
    {GLFW_KEY_S, -1.0f, 0.0f, 0.0f},
    {GLFW_KEY_A, 0.0f, -1.0f, -2.0f},
    {GLFW_KEY_D, 0.0f, 1.0f, 2.0f},
};

} // namespace

void limitFirstFrameOfPress()
{
    const bool playerMode = camera.getName() != worldCamera.getName();
    const float excess = (deltaTime - longestTapSeconds) * rotationSpeed;
    for (int k = 0; k < 4; ++k) {
        const TurnKey& t = turnKeys[k];
        const bool down = keyPressed(t.key);
        if (down && !turnKeyDown[k] && playerMode && excess > 0.0f) {
            worldAngleX -= t.angleX * excess;
            worldAngleZ -= t.angleZ * excess;
            orbitAngle -= t.orbit * excess;
        }
        turnKeyDown[k] = down;
    }
}
