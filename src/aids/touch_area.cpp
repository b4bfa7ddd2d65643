// The touch area of an item, from the records the rules compare. The player never moves: its
// record point only rides up and down its own axis with the jump. The item's record point is its
// box's minimum corner under its model matrix, which the planet's turn and the spin carry round:
// the spin swings it round a small circle about the item's axis, so the ground from which a jump
// touches turns with the spin. The guide's ring marks, and lights over, only the ground inside
// every turn of it, from which a jump touches whatever the spin.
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
// The spins at the jump's start the sure touch is asked at, evenly spaced. Between two of them
// the record point lies at most half a step along its circle from one that was asked, so the
// sure touch is asked that much inside the tolerance, and then holds at every spin between.
constexpr int spinPhases = 24;
constexpr float roundingRoom = 1e-3f;              // ground units: the records' rounding, and more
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

// The item's record point in this placement at this spin.
glm::vec3 itemPointAt(const BoundingBox& box, const glm::mat4& placement, float spin)
{
    BoundingBox placed = box;
    placed.setModel(glm::rotate(placement, spin, glm::vec3(0.0f, 1.0f, 0.0f)));
    placed.transformCorners();
    return placed.getWorldMin();
}

bool touchesAlongJump(const PlayerPoint& p, const Model& item, const glm::mat4& placement, float spin,
                      float spinSpeed, float tolerance)
{
    const BoundingBox box = item.getBoundingBox();
    int touching = 0;
    for (int step = 0;; ++step) {
        const float t = static_cast<float>(step) * jumpSampleSeconds;
        const float height = jumpHeightAfter(t);
        if (height < groundHeight)
            return false;
        const glm::vec3 playerMax = p.point + (height - playerHeight) * p.up;
        const glm::vec3 itemMin = itemPointAt(box, placement, spin + t * spinSpeed);
        const BoxRecord playerRecord("Player", playerMax, playerMax, -1);
        const BoxRecord itemRecord(item.getName(), itemMin, itemMin, 0);
        touching = intersects(playerRecord, itemRecord, tolerance) ? touching + 1 : 0;
        if (touching == touchSamples)
            return true;
    }
}

// How far the record point may be from the nearest spin asked: half a step along its circle.
float spinStepRoom(const Model& item, const glm::mat4& placement)
{
    const BoundingBox box = item.getBoundingBox();
    const float circle = 0.5f * glm::length(itemPointAt(box, placement, 0.0f) - itemPointAt(box, placement, pi));
    return circle * pi / static_cast<float>(spinPhases) + roundingRoom;
}

// A jump from here touches the item at every spin at its start, the spin going on at spinSpeed.
bool touchesAtEverySpin(const PlayerPoint& p, const Model& item, const glm::mat4& placement, float spinSpeed)
{
    const float tolerance = itemTouchTolerance - spinStepRoom(item, placement);
    for (int s = 0; s < spinPhases; ++s) {
        const float spin = 2.0f * pi * static_cast<float>(s) / static_cast<float>(spinPhases);
        if (!touchesAlongJump(p, item, placement, spin, spinSpeed, tolerance))
            return false;
    }
    return true;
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
    return p.found && touchesAlongJump(p, item, placement, spinAtStart, rotationSpeed, itemTouchTolerance);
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

bool jumpTouchesAtEverySpin(const Model& item, const glm::mat4& placement)
{
    const PlayerPoint p = playerPoint();
    return p.found && touchesAtEverySpin(p, item, placement, rotationSpeed);
}

bool jumpSurelyCollects(int item)
{
    const bool heart = item < 10;
    const int i = heart ? item : item - 10;
    if (item < 0 || item >= 20 || !(heart ? heartAlive[i] : diamondAlive[i]))
        return false;
    // Every spin is asked, so the spin the model matrix holds this frame is as good as any.
    const Model& m = heart ? hearts[i] : diamonds[i];
    return jumpTouchesAtEverySpin(m, m.getModelMatrix());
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
        return touchesAtEverySpin(p, item, placement, rotationSpeed);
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
