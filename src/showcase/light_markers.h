// The lights marked on the screen while the inset (I) or the timing panel (T) shows: by day an
// arrow at the left along the directional light's rays as they cross the view, or with F10 a ring on the
// cube map's point light (at the screen's edge, pointing out, when it lies outside the view); at
// night, from the world camera, a ring in each night light's colour where its pass has it.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "showcase/overlay_drawing.h"

// Where a point of the world falls on the window, in pixels from the bottom-left.
struct ScreenPlace {
    glm::vec2 pixel{0.0f};
    bool inFront = false;   // before the camera's near plane
    bool onScreen = false;  // in front and inside the window
};
ScreenPlace placeOnScreen(const glm::mat4& viewProjection, const glm::vec3& point, glm::vec2 windowSize);

// Where an edge marker for a point off the screen goes: on the way from the window's centre
// towards the point (away from it when the point is behind the camera), margin pixels inside the
// window's edge.
glm::vec2 edgePlace(const ScreenPlace& place, glm::vec2 windowSize, float margin);

// One night light as its pass has it.
struct MarkedLight {
    glm::vec3 position;
    glm::vec3 colour;
    std::string name;  // "sun light", "moon light", or empty for an item's
};
// The night pass's lights as its program holds them, read back from the program; the lights
// that are out (black) are left out.
std::vector<MarkedLight> nightLightsOfProgram(unsigned int program);

// Corners of the marks, as triangles: a ring, an arrow from tail to head, a triangle pointing
// along direction; each in colour over a dark outline.
void addRing(std::vector<OverlayVertex>& v, glm::vec2 centre, float radius, const glm::vec3& colour);
void addArrow(std::vector<OverlayVertex>& v, glm::vec2 tail, glm::vec2 head, const glm::vec3& colour);
void addPointer(std::vector<OverlayVertex>& v, glm::vec2 tip, glm::vec2 direction, const glm::vec3& colour);

// Whether the marks show this frame: with the inset or the timing panel.
bool lightMarkersShown();
// Draws the marks (one draw) and their labels into the frame's text batch.
void drawLightMarkers();
