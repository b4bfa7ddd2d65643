// Flat one-colour shapes drawn over the finished scene: screen panels, arrows and icons in
// window pixels, and the meshes of the shapes the guide lays on the planet.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>
#include <vector>

#include "state/aids.h"

// While one lives, flat shapes can be drawn: their program is current (built on first use), and
// they are filled whatever the wireframe setting, blended and not culled. The state the frame
// had comes back when it goes.
class FlatShapeState {
public:
    FlatShapeState();
    ~FlatShapeState();
    FlatShapeState(const FlatShapeState&) = delete;
    FlatShapeState& operator=(const FlatShapeState&) = delete;

private:
    GLboolean blend_;
    GLboolean cull_;
    GLint polygonMode_[2] = {GL_FILL, GL_FILL};
};

// Puts vertices into mesh's buffer, making the mesh on first use.
void fillFlatMesh(FlatMesh& mesh, const std::vector<FlatVertex>& vertices, GLenum usage);
// Draws the mesh as `mode` primitives under transform, in color, inside a FlatShapeState.
void drawFlatMesh(const FlatMesh& mesh, GLenum mode, const glm::mat4& transform, const glm::vec4& color);

// The projection of window pixels, origin at the bottom-left, as the heads-up text uses.
glm::mat4 screenProjection();

// A filled rectangle in window pixels.
void drawScreenPanel(float x, float y, float width, float height, const glm::vec4& color);
// A filled convex outline (a fan about its first point) in window pixels.
void drawScreenPolygon(const std::vector<glm::vec2>& outline, const glm::vec4& color);

// Outlines of the two icons, centred on the origin, `size` pixels tall.
std::vector<glm::vec2> heartOutline(float size);
std::vector<glm::vec2> diamondOutline(float size);
// An arrow head `size` long with its tip at the origin, pointing along +x.
std::vector<glm::vec2> arrowOutline(float size);
// outline turned by angle (radians) and moved to centre.
std::vector<glm::vec2> placed(const std::vector<glm::vec2>& outline, glm::vec2 centre, float angle);

// Deletes the program and every flat mesh (they are made again on next use).
void releaseFlatShapes();
