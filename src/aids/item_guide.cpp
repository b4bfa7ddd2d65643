// The item guide: which item is nearest, rings on the ground under the items, the arrow.
#include "aids/item_guide.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "aids/flat_shapes.h"
#include "aids/globals.h"
#include "app/globals.h"
#include "input/globals.h"
#include "text/outlined_text.h"

namespace {

constexpr float ringLift = 0.04f;          // above the ground, so the ring is not buried in it
constexpr float touchRingRadius = 0.45f;   // about the reach of a jump, drawn under each item
constexpr float haloRadius = 1.2f;         // a wide faint halo that shows from afar
constexpr float arrowLead = 1.6f;           // along the ground from the player's feet to the arrow
constexpr float minimumArrowPixels = 70.0f; // the arrow's tip at least this far from the feet
constexpr float arrowPixels = 34.0f;
const glm::vec4 heartRingColor(1.0f, 0.35f, 0.4f, 0.85f);
const glm::vec4 diamondRingColor(0.35f, 0.85f, 1.0f, 0.85f);
const glm::vec4 arrowColor(1.0f, 0.86f, 0.2f, 1.0f);
const glm::vec4 arrowEdgeColor(0.05f, 0.05f, 0.08f, 0.9f);
const glm::vec3 jumpCueColor(1.0f, 0.86f, 0.2f);

float groundRadius() { return world.getBoundingBox().getMax().y * objectScale; }

glm::vec3 itemPosition(int item)
{
    const Model& m = item < 10 ? hearts[item] : diamonds[item - 10];
    return glm::vec3(m.getModelMatrix()[3]);
}

bool itemAlive(int item) { return item < 10 ? heartAlive[item] : diamondAlive[item - 10]; }

glm::vec3 playerAxis() { return glm::normalize(glm::vec3(player.getModelMatrix()[3])); }

// Lays the unit ring in the ground's tangent plane at point, radius across.
glm::mat4 ringFrame(const glm::vec3& point, float radius)
{
    const glm::vec3 up = glm::normalize(point);
    const glm::vec3 helper = std::fabs(up.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 side = glm::normalize(glm::cross(helper, up));
    const glm::vec3 ahead = glm::cross(up, side);
    glm::mat4 frame(1.0f);
    frame[0] = glm::vec4(side * radius, 0.0f);
    frame[1] = glm::vec4(up * radius, 0.0f);
    frame[2] = glm::vec4(ahead * radius, 0.0f);
    frame[3] = glm::vec4(point, 1.0f);
    return frame;
}

// Window pixels of a world point; false when it lies behind the camera.
bool toScreen(const glm::vec3& point, glm::vec2& pixels)
{
    const glm::vec4 clip = projection * view * glm::vec4(point, 1.0f);
    if (clip.w <= 0.0f)
        return false;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    pixels = (ndc + 1.0f) * 0.5f * glm::vec2(1200.0f, 800.0f);
    return true;
}

bool onScreen(const glm::vec2& p) { return p.x >= 0.0f && p.x <= 1200.0f && p.y >= 0.0f && p.y <= 800.0f; }

} // namespace

GuideChoice nearestLiveItem(const glm::vec3& playerPosition, const std::vector<GuideItem>& items,
                            float groundRadius)
{
    GuideChoice best{-1, 0.0f};
    const glm::vec3 axis = glm::normalize(playerPosition);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].alive)
            continue;
        const float cosine = glm::clamp(glm::dot(axis, glm::normalize(items[i].position)), -1.0f, 1.0f);
        const float distance = groundRadius * std::acos(cosine);
        if (best.index < 0 || distance < best.distance)
            best = {static_cast<int>(i), distance};
    }
    return best;
}

void updateItemGuide()
{
    std::vector<GuideItem> items;
    items.reserve(20);
    for (int item = 0; item < 20; ++item)
        items.push_back({itemPosition(item), itemAlive(item)});
    const GuideChoice choice = nearestLiveItem(glm::vec3(player.getModelMatrix()[3]), items, groundRadius());
    guidedItem = choice.index;
    guidedDistance = choice.distance;
}

void drawGroundRings()
{
    const float radius = groundRadius() + ringLift;
    if (ringMesh.vao == 0) {
        fillFlatMesh(ringMesh, softRing(0.75f), GL_STATIC_DRAW);
        fillFlatMesh(haloMesh, softRing(0.5f), GL_STATIC_DRAW);
    }
    const glm::mat4 viewProjection = projection * view;
    // The rings are tested against the ground but leave no depth, so a halo never hides the ring
    // drawn over it; and they are not pushed back like the scene, which would bury them far off.
    glDepthMask(GL_FALSE);
    const GLboolean offset = glIsEnabled(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_POLYGON_OFFSET_FILL);
    const FlatShapeState flat;
    for (int item = 0; item < 20; ++item) {
        if (!itemAlive(item))
            continue;
        const glm::vec3 ground = glm::normalize(itemPosition(item)) * radius;
        // Rings on the far side of the planet stay hidden, also where no depth is at hand (night).
        if (glm::dot(ground, camera.position - ground) <= 0.0f)
            continue;
        glm::vec4 color = item < 10 ? heartRingColor : diamondRingColor;
        drawFlatMesh(haloMesh, GL_TRIANGLES, viewProjection * ringFrame(ground, haloRadius),
                 glm::vec4(glm::vec3(color), item == guidedItem ? 0.45f : 0.2f));
        drawFlatMesh(ringMesh, GL_TRIANGLES, viewProjection * ringFrame(ground, touchRingRadius), color);
    }
    if (offset)
        glEnable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void drawGuideArrow()
{
    if (guidedItem < 0)
        return;
    const float radius = groundRadius();
    const glm::vec3 axis = playerAxis();
    glm::vec2 feet;
    if (!toScreen(axis * radius, feet) || !onScreen(feet))
        return;
    if (guidedDistance < jumpReach) {
        renderOutlinedText("Jump!", feet.x + 60.0f, feet.y + 110.0f, 0.6f, jumpCueColor);
        return;
    }
    // The arrow stands on the ground a little way from the player toward the item, so it is
    // clear of the player's body, and points along the ground as the screen shows it.
    const glm::vec3 toward = glm::normalize(itemPosition(guidedItem));
    glm::vec3 tangent = toward - axis * glm::dot(toward, axis);
    if (glm::length(tangent) < 1e-6f)
        return;
    tangent = glm::normalize(tangent);
    const float lead = std::min(arrowLead, guidedDistance) / radius;  // radians along the ground
    glm::vec2 anchor;
    glm::vec2 ahead;
    if (!toScreen(glm::normalize(axis + lead * tangent) * radius, anchor) ||
        !toScreen(glm::normalize(axis + (lead + 0.05f) * tangent) * radius, ahead))
        return;
    const glm::vec2 direction = ahead - anchor;
    if (glm::length(direction) < 1e-3f)
        return;
    const glm::vec2 unit = glm::normalize(direction);
    const float angle = std::atan2(unit.y, unit.x);
    // Beside the feet when the ground ahead is off the screen; always inside the window.
    glm::vec2 tip = anchor + unit * arrowPixels;
    if (!onScreen(tip) || glm::length(tip - feet) < minimumArrowPixels)
        tip = feet + unit * minimumArrowPixels;
    tip = glm::clamp(tip, glm::vec2(arrowPixels), glm::vec2(1200.0f, 800.0f) - arrowPixels);
    drawScreenPolygon(placed(arrowOutline(arrowPixels + 8.0f), tip + unit * 4.0f, angle), arrowEdgeColor);
    drawScreenPolygon(placed(arrowOutline(arrowPixels), tip, angle), arrowColor);
}
