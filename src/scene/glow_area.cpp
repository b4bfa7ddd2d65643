// Where on the screen the night's bright image can hold anything, so the blur can leave the rest
// of the screen alone.
#include "scene/glow_area.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/globals.h"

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

// The screen bounds of the things met so far, each grown by the margin and cut to the screen, in
// pixels; empty until something on the screen is added.
class ScreenBounds {
public:
    ScreenBounds(const glm::mat4& viewProjection, glm::ivec2 screen, int margin, const Occluder& sea)
        : viewProjection_(viewProjection), screen_(screen), margin_(static_cast<float>(margin)), sea_(sea)
    {
    }

    // The eight corners of a box of the model's own space, through the matrix it is drawn with. A
    // box wholly behind the sea is not seen, nor one whose glow lies wholly off the screen. The
    // part of a box in front of the eye's near plane is what can be drawn: its edges are cut
    // there, so a box reaching past the eye is bounded by what lies in front.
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
            whole_ = whole_ || boxLow.x <= boxHigh.x;
            return;
        }
        boxLow = glm::max(boxLow - margin_, glm::vec2(0.0f));
        boxHigh = glm::min(boxHigh + margin_, glm::vec2(screen_));
        if (boxLow.x >= boxHigh.x || boxLow.y >= boxHigh.y)
            return;
        low_ = glm::min(low_, boxLow);
        high_ = glm::max(high_, boxHigh);
    }

    void addDrawn(const Model& object)
    {
        const BoundingBox box = object.getBoundingBox();
        addBox(box.getMin(), box.getMax(), object.getModelMatrix() * glm::scale(glm::mat4(1.0f), glm::vec3(objectScale)));
    }

    PixelRect rect() const
    {
        if (whole_)
            return {0, 0, screen_.x, screen_.y};
        if (low_.x > high_.x)
            return {};
        const int x0 = static_cast<int>(std::floor(low_.x));
        const int y0 = static_cast<int>(std::floor(low_.y));
        const int x1 = static_cast<int>(std::ceil(high_.x));
        const int y1 = static_cast<int>(std::ceil(high_.y));
        return {x0, y0, x1 - x0, y1 - y0};
    }

private:
    glm::mat4 viewProjection_;
    glm::ivec2 screen_;
    float margin_;
    Occluder sea_;
    glm::vec2 low_{1e30f};
    glm::vec2 high_{-1e30f};
    bool whole_ = false;
};

} // namespace

PixelRect glowingArea(const glm::mat4& viewProjection, const glm::vec3& eye, glm::ivec2 screen, int margin)
{
    ScreenBounds bounds(viewProjection, screen, margin, seaSeenFrom(eye));
    bounds.addDrawn(sun);
    bounds.addDrawn(moon);
    for (int i = 0; i < 10; ++i) {
        if (heartAlive[i])
            bounds.addDrawn(hearts[i]);
        if (diamondAlive[i])
            bounds.addDrawn(diamonds[i]);
    }
    return bounds.rect();
}
