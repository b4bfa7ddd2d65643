// See-through items and trees: each is a sphere about its middle; it fades when that sphere,
// seen from the camera, overlaps the player's body and is nearer, or when it is close enough to
// the camera to fill the view.
#include "aids/see_through.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "state/aids.h"
#include "state/app.h"
#include "state/input.h"
#include "scene/draw.h"

namespace {

constexpr float seeThrough = 0.3f;      // the opacity of a faded object
constexpr float nearlyGone = 0.12f;     // of one so near the camera that it would tint the whole view
constexpr float veryNearCamera = 2.2f;
constexpr float fadeSeconds = 0.25f;    // from opaque to see-through and back
constexpr float nearCamera = 3.0f;      // nearer than this to the camera, along its view
constexpr float marginPixels = 10.0f;
constexpr float playerHalfWidth = 0.3f; // drawn, with the arms
constexpr float playerTall = 1.0f;

struct Shape {
    float middle;  // above the object's origin, along its up
    float radius;
};
constexpr Shape itemShape{0.6f, 0.65f};
constexpr Shape treeShape{1.9f, 1.0f};

struct View {
    glm::mat4 viewMatrix;
    float focalPixels;     // pixels per unit at distance 1
    glm::vec2 feet, head;  // the player's image, pixels from the screen's middle
    float playerDepth;
    bool playerInFront;
};

float depthOf(const glm::mat4& v, const glm::vec3& p) { return -(v * glm::vec4(p, 1.0f)).z; }

glm::vec2 imageOf(const View& sight, const glm::vec3& p, float depth)
{
    const glm::vec3 inView = glm::vec3(sight.viewMatrix * glm::vec4(p, 1.0f));
    return glm::vec2(inView) * (sight.focalPixels / depth);
}

View currentView()
{
    View v;
    v.viewMatrix = camera.getViewMatrix();
    v.focalPixels = 400.0f / std::tan(glm::radians(camera.zoom) * 0.5f);
    const glm::mat4 body = playerMatrix();
    const glm::vec3 feet(body[3]);
    const glm::vec3 head = feet + glm::normalize(glm::vec3(body[1])) * playerTall;
    const float feetDepth = depthOf(v.viewMatrix, feet);
    const float headDepth = depthOf(v.viewMatrix, head);
    v.playerInFront = feetDepth > 0.05f && headDepth > 0.05f;
    v.playerDepth = std::min(feetDepth, headDepth);
    if (v.playerInFront) {
        v.feet = imageOf(v, feet, feetDepth);
        v.head = imageOf(v, head, headDepth);
    }
    return v;
}

// Distance in pixels from p to the segment from a to b.
float distanceToSegment(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b)
{
    const glm::vec2 d = b - a;
    const float t = glm::clamp(glm::dot(p - a, d) / std::max(glm::dot(d, d), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - (a + t * d));
}

// The opacity the object should have: 1, or see-through while it hides the player.
float wantedOpacity(const View& sight, const glm::vec3& origin, const Shape& shape)
{
    const glm::vec3 middle = origin + glm::normalize(origin) * shape.middle;
    const float depth = depthOf(sight.viewMatrix, middle);
    if (depth < -shape.radius)
        return 1.0f;  // behind the camera
    if (depth < veryNearCamera)
        return nearlyGone;
    if (depth < nearCamera)
        return seeThrough;
    if (!sight.playerInFront || depth - shape.radius > sight.playerDepth)
        return 1.0f;
    const float radiusPixels = shape.radius * sight.focalPixels / depth;
    const float bodyPixels = playerHalfWidth * sight.focalPixels / sight.playerDepth;
    const bool hides = distanceToSegment(imageOf(sight, middle, depth), sight.feet, sight.head) <
                       radiusPixels + bodyPixels + marginPixels;
    return hides ? seeThrough : 1.0f;
}

void fadeToward(float& opacity, float wanted)
{
    const float step = std::min(deltaTime, 0.5f) * (1.0f - seeThrough) / fadeSeconds;
    opacity = opacity > wanted ? std::max(wanted, opacity - step) : std::min(wanted, opacity + step);
}

} // namespace

void updateSeeThrough()
{
    const View sight = currentView();
    const glm::mat4 turn = planetRotation();
    for (int i = 0; i < 10; ++i) {
        fadeToward(itemOpacity[i], wantedOpacity(sight, glm::vec3(turn * hearts[i].getStartMatrix()[3]), itemShape));
        fadeToward(itemOpacity[10 + i], wantedOpacity(sight, glm::vec3(turn * diamonds[i].getStartMatrix()[3]), itemShape));
        if (i < static_cast<int>(trees.size()))
            fadeToward(treeOpacity[i], wantedOpacity(sight, glm::vec3(turn * trees[i].getStartMatrix()[3]), treeShape));
    }
}
