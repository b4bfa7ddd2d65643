// The item guide: a ring on the ground under every floating item, as wide as the ground from
// which a jump collects it whatever the item's spin, and lit while the player stands there; an
// arrow on the ground just ahead of the player's feet toward the nearest item; a marker at the
// screen's edge while that item is out of view; and "Jump!" while a jump collects it.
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

// Within this distance along the ground the item is as good as overhead.
constexpr float jumpReach = 0.2f;

// What the guide shows on the screen for the guided item, in window pixels (origin bottom-left),
// player camera only: the way the arrow on the ground points as the camera sees it (while it lies
// in view), and the marker at the screen's edge (while the item is out of view) with its way.
struct GuideOnScreen {
    bool arrow;
    glm::vec2 arrowWay;
    bool marker;
    glm::vec2 markerTip;
    glm::vec2 markerWay;
};
GuideOnScreen guideOnScreen();

// Chooses the guided item from this frame's item and player matrices (after the passes) and
// asks the rules whether a jump from here would collect it at every spin it may start at.
void updateItemGuide();
// The rings, and in the player camera the arrow, on the ground of the frame being drawn, tested
// against its depth (by day over the lit pass, by night inside the night scene's target).
void drawGuideInTheWorld();
// Over the heads-up text, player camera only: "Jump!" or the marker of an item out of view.
void drawGuideOverlay();
