// The rules along a slow frame's path, asked at evenly spaced points between its two ends.
#include "scene/path_sweep.h"

#include <cmath>

#include "state/app.h"
#include "game/collisions.h"
#include "scene/draw.h"
#include "state/scene.h"
#include "scene/scene_pass.h"

namespace {

PathPoint here() { return {worldAngleX, worldAngleZ, playerHeight}; }

void standAt(const PathPoint& p)
{
    worldAngleX = p.angleX;
    worldAngleZ = p.angleZ;
    playerHeight = p.height;
}

PathPoint between(const PathPoint& a, const PathPoint& b, float t)
{
    return {a.angleX + (b.angleX - a.angleX) * t, a.angleZ + (b.angleZ - a.angleZ) * t,
            a.height + (b.height - a.height) * t};
}

} // namespace

void markFrameStart() { frameStartPlace = here(); }

void sweepRulesAlongFramePath()
{
    const int steps = static_cast<int>(std::ceil(deltaTime / longestRuleStep - 1e-4f));
    if (steps <= 1)
        return;
    PathPoint end = here();
    for (int k = 1; k <= steps; ++k) {
        standAt(between(frameStartPlace, end, static_cast<float>(k) / static_cast<float>(steps)));
        placeScene();
        rebuildBoxRecords(false);
        if (checkCollisionsAlongPath()) {
            // The turn ends short of the obstacle; the jump goes on as it would have.
            const PathPoint before = between(frameStartPlace, end, static_cast<float>(k - 1) / static_cast<float>(steps));
            end.angleX = before.angleX;
            end.angleZ = before.angleZ;
            break;
        }
    }
    standAt(end);
}
