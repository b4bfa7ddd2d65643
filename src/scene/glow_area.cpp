// Where on the screen the night's bright image can hold anything, so the blur can leave the rest
// of the screen alone.
#include "scene/glow_area.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "state/app.h"

namespace {

// A ball about the planet's centre, seen from an eye outside it. Whatever lies behind it is
// hidden; the space it hides is convex, so a box whose corners are all hidden is hidden whole.
struct Occluder {
    glm::vec3 eye;
    float radius;

    bool hides(const glm::vec3& point) const
    {
        if (glm::dot(eye, eye) <= radius * radius)
            return false;
        const glm::vec3 way = point - eye;
        const float t = glm::clamp(-glm::dot(eye, way) / std::max(glm::dot(way, way), 1e-12f), 0.0f, 1.0f);
        const glm::vec3 nearest = eye + way * t;
        return glm::dot(nearest, nearest) < radius * radius;
    }
};

// The sea, drawn opaque over the night's bright image as a ball about the planet's centre, hides
// the glowing things on the far side of the planet. Its mesh is a fine many-sided ball: the
// ball inside all its faces is taken a little smaller than the box it fills.
constexpr float seaInsideShare = 0.95f;

Occluder seaSeenFrom(const glm::vec3& eye)
{
    const glm::vec3 size = water.getBoundingBox().getMax() - water.getBoundingBox().getMin();
    const float smallest = std::min(size.x, std::min(size.y, size.z));
    return {eye, 0.5f * smallest * objectScale * seaInsideShare};
}

// The screen boxes of the things met so far, in pixels, before any margin.
class ScreenBounds {
public:
    ScreenBounds(const glm::mat4& viewProjection, glm::ivec2 screen, const Occluder& sea)
        : viewProjection_(viewProjection), screen_(screen), sea_(sea)
    {
        found_.screen = screen;
    }

    // The eight corners of a box of the model's own space, through the matrix it is drawn with. A
    // box wholly behind the sea is not seen. The part of a box in front of the eye's near plane is
    // what can be drawn: its edges are cut there, so a box reaching past the eye is bounded by
    // what lies in front.
    void addBox(const glm::vec3& low, const glm::vec3& high, const glm::mat4& matrix)
    {
        glm::vec4 clip[8];
        int hidden = 0;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                                  (corner & 4) ? high.z : low.z);
            const glm::vec3 world(matrix * glm::vec4(local, 1.0f));
            hidden += sea_.hides(world) ? 1 : 0;
            clip[corner] = viewProjection_ * glm::vec4(world, 1.0f);
        }
        if (hidden == 8)
            return;
        glm::vec2 boxLow(1e30f);
        glm::vec2 boxHigh(-1e30f);
        auto addPoint = [&](const glm::vec4& c) {
            const glm::vec2 pixel = (glm::vec2(c) / c.w * 0.5f + 0.5f) * glm::vec2(screen_);
            boxLow = glm::min(boxLow, pixel);
            boxHigh = glm::max(boxHigh, pixel);
        };
        // Ahead of the near plane (z above -w), where w is at least the near distance.
        auto ahead = [](const glm::vec4& c) { return c.z + c.w; };
        for (int corner = 0; corner < 8; ++corner) {
            if (ahead(clip[corner]) > 0.0f)
                addPoint(clip[corner]);
            for (int axis = 1; axis < 8; axis <<= 1) {
                const int other = corner | axis;
                if (other == corner)
                    continue;
                const float a = ahead(clip[corner]);
                const float b = ahead(clip[other]);
                if ((a > 0.0f) != (b > 0.0f))
                    addPoint(glm::mix(clip[corner], clip[other], a / (a - b)));
            }
        }
        if (boxLow.x > boxHigh.x || !std::isfinite(boxLow.x + boxLow.y + boxHigh.x + boxHigh.y)) {
            found_.whole = found_.whole || boxLow.x <= boxHigh.x;
            return;
        }
        found_.boxes.push_back({boxLow, boxHigh});
    }

    void addDrawn(const Model& object)
    {
        const BoundingBox box = object.getBoundingBox();
        addBox(box.getMin(), box.getMax(), object.getModelMatrix() * glm::scale(glm::mat4(1.0f), glm::vec3(objectScale)));
    }

    GlowingThings found() const { return found_; }

private:
    glm::mat4 viewProjection_;
    glm::ivec2 screen_;
    Occluder sea_;
    GlowingThings found_;
};

} // namespace

GlowingThings findGlowingThings(const glm::mat4& viewProjection, const glm::vec3& eye, glm::ivec2 screen)
{
    ScreenBounds bounds(viewProjection, screen, seaSeenFrom(eye));
    bounds.addDrawn(sun);
    bounds.addDrawn(moon);
    for (int i = 0; i < 10; ++i) {
        if (heartAlive[i])
            bounds.addDrawn(hearts[i]);
        if (diamondAlive[i])
            bounds.addDrawn(diamonds[i]);
    }
    return bounds.found();
}

PixelRect GlowingThings::area(glm::ivec2 margin) const
{
    if (whole)
        return {0, 0, screen.x, screen.y};
    glm::vec2 low(1e30f);
    glm::vec2 high(-1e30f);
    for (const Box& box : boxes) {
        // Grown, then cut to the screen: a thing whose glow lies wholly off the screen adds nothing.
        const glm::vec2 boxLow = glm::max(box.low - glm::vec2(margin), glm::vec2(0.0f));
        const glm::vec2 boxHigh = glm::min(box.high + glm::vec2(margin), glm::vec2(screen));
        if (boxLow.x >= boxHigh.x || boxLow.y >= boxHigh.y)
            continue;
        low = glm::min(low, boxLow);
        high = glm::max(high, boxHigh);
    }
    if (low.x > high.x)
        return {};
    const int x0 = static_cast<int>(std::floor(low.x));
    const int y0 = static_cast<int>(std::floor(low.y));
    const int x1 = static_cast<int>(std::ceil(high.x));
    const int y1 = static_cast<int>(std::ceil(high.y));
    return {x0, y0, x1 - x0, y1 - y0};
}
