// The lights' marks (see light_markers.h), projected with the frame's own camera.
#include "showcase/light_markers.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "showcase/target_inset.h"
#include "state/app.h"
#include "state/input.h"
#include "state/screen.h"
#include "state/showcase.h"
#include "text/outlined_text.h"
#include "text/text_renderer.h"

namespace {

constexpr float pi = 3.14159265f;
// Slots 0 to 22 are read. A slot the program lacks, or one whose colour is black, is skipped by
// nightLightsOfProgram.
constexpr int nightLightSlots = 23;  // the night pass's light array
// These are the only two slots that get a name. Every other lit slot gets an empty name and so
// draws no label.
constexpr int moonSlot = 21;
constexpr int sunSlot = 22;
constexpr float labelScale = 0.32f;
// This dark fill goes under every mark and reaches one to a few pixels past its coloured part on
// each side.
const glm::vec3 outline(0.02f, 0.03f, 0.08f);
const glm::vec3 dayLightColour(1.0f, 0.9f, 0.3f);
// Where the directional light's arrow stands: at the left, between the frame-rate line and the
// inset, clear of the start card.
const glm::vec2 compassCentre(60.0f, 610.0f);
constexpr float compassReach = 28.0f;  // pixels from the centre to either end

// Pushes one GL_TRIANGLES triangle with its texture place at zero. Winding does not matter, since
// OverlayDrawState turns culling off.
void addTriangle(std::vector<OverlayVertex>& v, glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec3& colour)
{
    for (glm::vec2 p : {a, b, c})
        v.push_back({p, colour, glm::vec2(0.0f)});
}

// Builds a rectangle of the given width, centred on the segment, as two triangles. side is the
// segment's left normal scaled to half the width: from (0,0) to (10,0) with width 4 gives corners
// at y = -2 and y = 2. A zero-length segment adds nothing, so nothing is divided by zero.
void addBand(std::vector<OverlayVertex>& v, glm::vec2 from, glm::vec2 to, float width, const glm::vec3& colour)
{
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    if (length <= 0.0f)
        return;
    const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (width / 2.0f);
    addTriangle(v, from - side, to - side, to + side, colour);
    addTriangle(v, from - side, to + side, from + side, colour);
}

// Approximates the ring between the two radii with 20 wedges of 18 degrees each. Each wedge is
// split into two triangles, making 120 corners in all.
void addAnnulus(std::vector<OverlayVertex>& v, glm::vec2 centre, float inner, float outer, const glm::vec3& colour)
{
    constexpr int segments = 20;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * pi * static_cast<float>(i) / segments;
        const float a1 = 2.0f * pi * static_cast<float>(i + 1) / segments;
        const glm::vec2 d0(std::cos(a0), std::sin(a0));
        const glm::vec2 d1(std::cos(a1), std::sin(a1));
        addTriangle(v, centre + inner * d0, centre + outer * d0, centre + outer * d1, colour);
        addTriangle(v, centre + inner * d0, centre + outer * d1, centre + inner * d1, colour);
    }
}

// The words start at at.x. If they would pass within 4 pixels of the right edge, they move so that
// they end 24 pixels left of the mark. The baseline is clamped to between 8 and screenHeight - 20
// pixels from the bottom.
void label(const std::string& text, glm::vec2 at, const glm::vec3& colour)
{
    // Kept inside the window: a mark at the right edge has its words on its left.
    float x = at.x;
    const float width = textWidth(text, labelScale);
    if (x + width > screenWidth - 4.0f)
        x = at.x - width - 24.0f;
    renderOutlinedText(text, x, std::clamp(at.y, 8.0f, screenHeight - 20.0f), labelScale, colour);
}

// along is the distance from the eye, along the ray, to the point nearest the planet's centre. It
// is clamped to the segment, so a centre behind the eye or beyond the light tests an endpoint
// instead. The light is hidden when that nearest point lies inside planetRadius; an eye standing
// at the light counts as seeing it.
bool nightLightHidden(const glm::vec3& position, const glm::vec3& eye, float planetRadius)
{
    // Behind the planet, taken as a ball about the origin: the segment from the eye to the light
    // passes through it.
    const glm::vec3 toLight = position - eye;
    const float length = glm::length(toLight);
    if (length <= 0.0f)
        return false;
    const glm::vec3 direction = toLight / length;
    const float along = std::clamp(-glm::dot(eye, direction), 0.0f, length);
    return glm::length(eye + direction * along) < planetRadius;
}

} // namespace

// Maps NDC -1..1 onto 0..window size: NDC x = 0.5 on a 1280-wide window gives 0.75 × 1280 = 960.
// The pixel is computed even behind the camera, because edgePlace needs it.
ScreenPlace placeOnScreen(const glm::mat4& viewProjection, const glm::vec3& point, glm::vec2 windowSize)
{
    const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
    ScreenPlace place;
    place.inFront = clip.w > 1e-4f;
    // A w near zero of either sign is replaced by +1e-6, which keeps the division finite.
    const glm::vec2 ndc = glm::vec2(clip) / (std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f);
    place.pixel = (ndc * 0.5f + 0.5f) * windowSize;
    place.onScreen = place.inFront && place.pixel.x >= 0.0f && place.pixel.x < windowSize.x && place.pixel.y >= 0.0f &&
                     place.pixel.y < windowSize.y;
    return place;
}

// Stretches the direction until it meets the nearer side of a box that sits margin pixels inside
// the window. For a 1280×720 window, margin 36 and direction (1000, 100): half is (604, 324), the
// ratios are 0.604 and 3.24, and the smaller gives (1244, 420.4).
glm::vec2 edgePlace(const ScreenPlace& place, glm::vec2 windowSize, float margin)
{
    const glm::vec2 centre = windowSize / 2.0f;
    glm::vec2 direction = place.pixel - centre;
    if (!place.inFront)
        direction = -direction;  // the division by a negative w turned it round
    // A point straight ahead or straight behind lands on the centre and has no direction, so it is
    // sent to the top edge.
    if (glm::length(direction) < 1e-3f)
        direction = glm::vec2(0.0f, 1.0f);
    const glm::vec2 half = centre - glm::vec2(margin);
    // The 1e-6 floors keep an axis-aligned direction from dividing by zero. That axis's ratio then
    // becomes huge and the other axis decides.
    const float scale = std::min(half.x / std::max(std::abs(direction.x), 1e-6f),
                                 half.y / std::max(std::abs(direction.y), 1e-6f));
    return centre + direction * scale;
}

// Reads each slot's Position and Color uniforms from the program by name, so the marks show the
// values last set on it. Program 0 yields no lights.
std::vector<MarkedLight> nightLightsOfProgram(unsigned int program)
{
    std::vector<MarkedLight> lights;
    if (program == 0)
        return lights;
    for (int slot = 0; slot < nightLightSlots; ++slot) {
        const std::string name = "lights[" + std::to_string(slot) + "].";
        const GLint at = glGetUniformLocation(program, (name + "Position").c_str());
        const GLint colourAt = glGetUniformLocation(program, (name + "Color").c_str());
        // A slot the program does not have reports location -1.
        if (at < 0 || colourAt < 0)
            continue;
        MarkedLight light;
        glGetUniformfv(program, at, &light.position.x);
        glGetUniformfv(program, colourAt, &light.colour.x);
        if (light.colour == glm::vec3(0.0f))
            continue;
        light.name = slot == sunSlot ? "sun light" : slot == moonSlot ? "moon light" : "";
        lights.push_back(light);
    }
    return lights;
}

// Draws a dark annulus from radius-4 to radius+1.5, then a coloured one from radius-2.5 to radius,
// then a 4 by 4 dot at the centre.
void addRing(std::vector<OverlayVertex>& v, glm::vec2 centre, float radius, const glm::vec3& colour)
{
    addAnnulus(v, centre, radius - 4.0f, radius + 1.5f, outline);
    addAnnulus(v, centre, radius - 2.5f, radius, colour);
    addBand(v, centre - glm::vec2(2.0f, 0.0f), centre + glm::vec2(2.0f, 0.0f), 4.0f, colour);
}

// An arrow of a pixel or less adds nothing. The head is 14 pixels long, or half the arrow if that
// is shorter. The shaft runs one pixel past the head's base so that no seam shows between them.
void addArrow(std::vector<OverlayVertex>& v, glm::vec2 tail, glm::vec2 head, const glm::vec3& colour)
{
    const float length = glm::length(head - tail);
    if (length <= 1.0f)
        return;
    const glm::vec2 along = (head - tail) / length;
    const glm::vec2 side(-along.y, along.x);
    const float headLength = std::min(14.0f, length / 2.0f);
    const glm::vec2 base = head - along * headLength;
    // The outline first, a little larger all round.
    addBand(v, tail - along * 1.5f, base, 7.0f, outline);
    // The outline's head reaches 2.5 pixels beyond the tip and 1.5 pixels behind the base.
    addTriangle(v, head + along * 2.5f, base + side * 9.5f - along * 1.5f, base - side * 9.5f - along * 1.5f,
                outline);
    addBand(v, tail, base + along * 1.0f, 3.5f, colour);
    addTriangle(v, head, base + side * 7.0f, base - side * 7.0f, colour);
}

// Always draws an arrow 26 pixels long that ends at tip. A zero direction points it up.
void addPointer(std::vector<OverlayVertex>& v, glm::vec2 tip, glm::vec2 direction, const glm::vec3& colour)
{
    const float length = glm::length(direction);
    const glm::vec2 along = length > 0.0f ? direction / length : glm::vec2(0.0f, 1.0f);
    addArrow(v, tip - along * 26.0f, tip, colour);
}

bool lightMarkersShown()
{
    return timingPanelOn || insetTargetShown(insetTarget, nightMode, directionalShadow) != InsetTarget::off;
}

// Every mark goes into one vertex list and every label into the text batch. The marks are drawn in
// a single call, and the batch is ended only after that draw.
void drawLightMarkers()
{
    if (!lightMarkersShown())
        return;
    const glm::vec2 windowSize(screenWidth, screenHeight);
    // Uses the frame's own projection and view, so each mark lands where the scene drew its light.
    const glm::mat4 viewProjection = projection * view;
    std::vector<OverlayVertex> marks;
    textRenderer.beginBatch();
    if (!nightMode && directionalShadow) {
        // The rays are parallel, so their direction is marked once, at a fixed place: an arrow
        // along the rays as they cross the middle of the view, or a ring when they run along it.
        const glm::vec3 down = glm::normalize(-lightPos);
        // Takes a point 10 units ahead of the camera and the same point moved one unit along the
        // rays. The screen vector between their projections is the rays' direction as seen. If it
        // is 4 pixels or less, or either point is behind the camera, the rays run nearly along the
        // view.
        const glm::vec3 middle = camera.position + camera.front * 10.0f;
        const ScreenPlace from = placeOnScreen(viewProjection, middle, windowSize);
        const ScreenPlace to = placeOnScreen(viewProjection, middle + down, windowSize);
        glm::vec2 across = to.pixel - from.pixel;
        if (from.inFront && to.inFront && glm::length(across) > 4.0f) {
            // The arrow is always 56 pixels long and centred on compassCentre.
            across = glm::normalize(across) * compassReach;
            addArrow(marks, compassCentre - across, compassCentre + across, dayLightColour);
        } else {
            addRing(marks, compassCentre, 10.0f, dayLightColour);
        }
        label("light direction", compassCentre + glm::vec2(compassReach + 12.0f, -4.0f), dayLightColour);
    } else if (!nightMode) {
        const ScreenPlace light = placeOnScreen(viewProjection, lightPos, windowSize);
        if (light.onScreen) {
            addRing(marks, light.pixel, 11.0f, dayLightColour);
            label("point light", light.pixel + glm::vec2(16.0f, -4.0f), dayLightColour);
        } else {
            // The mark sits 36 pixels inside the edge, and the pointer's tip lies 24 pixels
            // further out along the line from the centre.
            const glm::vec2 at = edgePlace(light, windowSize, 36.0f);
            const glm::vec2 out = at - windowSize / 2.0f;
            addPointer(marks, at + glm::normalize(out) * 24.0f, out, dayLightColour);
            label("point light, out of view", at + glm::vec2(14.0f, -4.0f), dayLightColour);
        }
    } else if (camera.getName() == worldCamera.getName()) {
        // The planet as the night's pools take it: a ball a little inside the ground.
        const float planetRadius = groundHeight - 1.5f;
        // The lights are read from bloomShader's program.
        for (const MarkedLight& light : nightLightsOfProgram(bloomShader.id)) {
            const ScreenPlace p = placeOnScreen(viewProjection, light.position, windowSize);
            if (!p.onScreen)
                continue;
            // Shown in their own hue at full strength; those behind the planet, dimmed.
            glm::vec3 colour = light.colour / std::max({light.colour.r, light.colour.g, light.colour.b});
            // The colour was divided by its largest channel, so (2, 1, 0.5) shows as (1, 0.5,
            // 0.25). Hidden lights drop to 45% of that.
            if (nightLightHidden(light.position, camera.position, planetRadius))
                colour *= 0.45f;
            addRing(marks, p.pixel, 9.0f, colour);
            if (!light.name.empty())
                label(light.name, p.pixel + glm::vec2(12.0f, -4.0f), colour);
        }
    }
    // With nothing marked, as at night from another camera, no draw happens and no GL state
    // changes.
    if (!marks.empty()) {
        const OverlayDrawState state;
        // setInt needs insetProgram in use, which the state's constructor has just ensured.
        insetProgram.setInt("kind", insetKindColour);
        drawOverlayVertices(marks, GL_TRIANGLES);
    }
    textRenderer.endBatch();
}
