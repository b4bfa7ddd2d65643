// The touch area of an item, from the records the rules compare. The player never moves: its
// record point only rides up and down its own axis with the jump. The item's record point is its
// box's minimum corner under its model matrix, which the planet's turn and the spin carry round.
#include "aids/touch_area.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "state/app.h"
#include "assets/bounding_box.h"
#include "state/game.h"

namespace {

constexpr float pi = 3.14159265f;
constexpr float jumpSampleSeconds = 1.0f / 60.0f;
// The rules are asked along a jump at least every 1/30 s (a slow frame's path is swept that
// finely): a touch counts when it lasts that long, so the rules cannot step over it.
constexpr int touchSamples = 3;
constexpr int spinPhases = 12;                     // spins the sure area must hold for
constexpr float longestReach = 0.8f;               // ground units searched around the foot

struct PlayerPoint {
    bool found;
    glm::vec3 point;  // the player's record point at playerHeight
    glm::vec3 up;     // the player's axis: the record point moves along it with the height
};

PlayerPoint playerPoint()
{
    for (const BoxRecord& r : boundingBoxes) {
        if (r.getName() == "Player")
            return {true, r.getMax(), glm::normalize(glm::vec3(player.getModelMatrix()[1]))};
    }
    return {false, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f)};
}

// The player's height t seconds into a jump from the ground; below the ground once it is over.
float jumpHeightAfter(float t)
{
    const float rise = jumpPeak - groundHeight;
    return t <= rise ? groundHeight + t : jumpPeak - (t - rise);
}

bool touchesAlongJump(const PlayerPoint& p, const Model& item, const glm::mat4& placement, float spin,
                      float spinSpeed)
{
    const BoundingBox box = item.getBoundingBox();
    int touching = 0;
    for (int step = 0;; ++step) {
        const float t = static_cast<float>(step) * jumpSampleSeconds;
        const float height = jumpHeightAfter(t);
        if (height < groundHeight)
            return false;
        const glm::vec3 playerMax = p.point + (height - playerHeight) * p.up;
        BoundingBox placed = box;
        placed.setModel(glm::rotate(placement, spin + t * spinSpeed, glm::vec3(0.0f, 1.0f, 0.0f)));
        placed.transformCorners();
        const BoxRecord playerRecord("Player", playerMax, playerMax, -1);
        const BoxRecord itemRecord(item.getName(), placed.getWorldMin(), placed.getWorldMin(), 0);
        touching = intersects(playerRecord, itemRecord, itemTouchTolerance) ? touching + 1 : 0;
        if (touching == touchSamples)
            return true;
    }
}

} // namespace

glm::mat4 turnOnto(const glm::vec3& from, const glm::vec3& to)
{
    const glm::vec3 axis = glm::cross(from, to);
    const float s = glm::length(axis);
    if (s < 1e-7f)
        return glm::mat4(1.0f);
    return glm::rotate(glm::mat4(1.0f), std::atan2(s, glm::dot(from, to)), axis / s);
}

bool jumpWouldTouch(const Model& item, const glm::mat4& placement, float spinAtStart)
{
    const PlayerPoint p = playerPoint();
    return p.found && touchesAlongJump(p, item, placement, spinAtStart, rotationSpeed);
}

bool jumpWouldCollect(int item)
{
    const bool heart = item < 10;
    const int i = heart ? item : item - 10;
    if (item < 0 || item >= 20 || !(heart ? heartAlive[i] : diamondAlive[i]))
        return false;
    const Model& m = heart ? hearts[i] : diamonds[i];
    // The model matrix already holds this frame's spin; the spin of the jump adds to it.
    return jumpWouldTouch(m, m.getModelMatrix(), 0.0f);
}

std::vector<float> sureTouchReach(const Model& item, int directions)
{
    const PlayerPoint p = playerPoint();
    std::vector<float> reach;
    if (!p.found)
        return reach;
    const glm::vec3 feet = glm::vec3(player.getModelMatrix()[3]);
    const glm::vec3 axis = glm::normalize(feet);
    const float ground = world.getBoundingBox().getMax().y * objectScale;
    const glm::vec3 side(1.0f, 0.0f, 0.0f);
    const glm::vec3 ahead = glm::normalize(glm::cross(axis, side));
    const glm::vec3 itemAxis = glm::normalize(glm::vec3(item.getStartMatrix()[3]));
    // Collects from every spin with the item's foot at `offset` from the player's, on the ground.
    auto sure = [&](const glm::vec3& offset) {
        const glm::mat4 placement = turnOnto(itemAxis, glm::normalize(axis * ground + offset)) * item.getStartMatrix();
        for (int s = 0; s < spinPhases; ++s) {
            if (!touchesAlongJump(p, item, placement, 2.0f * pi * static_cast<float>(s) / spinPhases, 0.0f))
                return false;
        }
        return true;
    };
    for (int d = 0; d < directions; ++d) {
        const float a = 2.0f * pi * static_cast<float>(d) / static_cast<float>(directions);
        // The ring is drawn around the item: the player's feet at -offset from the item's foot.
        const glm::vec3 toward = -(std::cos(a) * side + std::sin(a) * ahead);
        float inside = 0.0f;
        float outside = longestReach;
        if (!sure(glm::vec3(0.0f))) {
            reach.push_back(0.0f);
            continue;
        }
        for (int k = 0; k < 10; ++k) {
            const float middle = 0.5f * (inside + outside);
            (sure(toward * middle) ? inside : outside) = middle;
        }
        reach.push_back(inside);
    }
    return reach;
}
