// The tap step: the part of a first frame's turn beyond the tap step is taken back along that
// axis (the sky's extra turn from A and D with it), exactly as the controls made it.
#include "input/tap_step.h"

#include <cmath>

#include "state/app.h"
#include "state/input.h"

namespace {

int signOf(float value) { return (value > 0.0f) - (value < 0.0f); }

// The turn along one axis, shortened to the tap step when the axis did not turn that way last
// frame; returns the new turn.
float limitedTurn(float turn, int& lastSign)
{
    const int sign = signOf(turn);
    const float tap = longestTapSeconds * rotationSpeed;
    const bool firstFrame = sign != 0 && sign != lastSign;
    lastSign = sign;
    return firstFrame && std::fabs(turn) > tap ? static_cast<float>(sign) * tap : turn;
}

} // namespace

void rememberTurnBeforeInput()
{
    angleXBeforeInput = worldAngleX;
    angleZBeforeInput = worldAngleZ;
}

void limitFirstFrameOfPress()
{
    const float turnX = worldAngleX - angleXBeforeInput;
    const float turnZ = worldAngleZ - angleZBeforeInput;
    const float keptX = limitedTurn(turnX, lastTurnSign[0]);
    const float keptZ = limitedTurn(turnZ, lastTurnSign[1]);
    worldAngleX = angleXBeforeInput + keptX;
    worldAngleZ = angleZBeforeInput + keptZ;
    orbitAngle -= 2.0f * (turnZ - keptZ);  // A and D turn the sky twice as far
}
