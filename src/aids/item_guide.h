// The item guide: a soft ring on the ground under every floating item, and an arrow at the
// player's feet toward the nearest one; right under it, a cue to jump.
#pragma once

#include <glm/glm.hpp>
#include <vector>

// An item the guide can lead to: where it floats (world space) and whether it is still there.
struct GuideItem {
    glm::vec3 position;
    bool alive;
};

// The nearest item still there, measured along the ground (of the given radius) between its
// axis and the player's; index -1 when none is left.
struct GuideChoice {
    int index;
    float distance;
};
GuideChoice nearestLiveItem(const glm::vec3& playerPosition, const std::vector<GuideItem>& items,
                            float groundRadius);

// Within this distance along the ground a jump reaches the item.
constexpr float jumpReach = 0.2f;

// Chooses the guided item from this frame's item and player matrices (after the passes).
void updateItemGuide();
// The rings under the items (before the heads-up text).
void drawGroundRings();
// The arrow toward the guided item, or the cue to jump when the player stands under it.
void drawGuideArrow();
