// Flat shapes: one small program and one streaming buffer, shared by every overlay.
#include "aids/flat_shapes.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "state/aids.h"
#include "state/screen.h"

namespace {

constexpr float pi = 3.14159265f;
constexpr int heartSegments = 40;

// Attribute 0 is the position (three floats) and attribute 1 the opacity, both read with a stride
// of one FlatVertex. The VAO records the buffer along with each attribute pointer, so later fills
// only need to rebind the buffer.
void makeFlatMesh(FlatMesh& mesh)
{
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<void*>(offsetof(FlatVertex, opacity)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// A vao of 0 means the mesh was never made. Resetting it to a fresh FlatMesh lets fillFlatMesh's
// vao check make it again on next use.
void releaseFlatMesh(FlatMesh& mesh)
{
    if (mesh.vao == 0)
        return;
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    mesh = FlatMesh();
}

// Each point becomes a vertex at z 0 with full opacity. As a triangle fan the first point is the
// hub, so every outline must be fillable from its first point.
std::vector<FlatVertex> fan(const std::vector<glm::vec2>& outline)
{
    std::vector<FlatVertex> vertices;
    vertices.reserve(outline.size());
    for (const glm::vec2& p : outline)
        vertices.push_back({glm::vec3(p, 0.0f), 1.0f});
    return vertices;
}

} // namespace

// Blend and cull state are read before they are changed, so the destructor can put them back.
// GL_POLYGON_MODE fills both ints. A GL context must be current.
FlatShapeState::FlatShapeState() : blend_(glIsEnabled(GL_BLEND)), cull_(glIsEnabled(GL_CULL_FACE))
{
    glGetIntegerv(GL_POLYGON_MODE, polygonMode_);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    if (flatProgram.id == 0)
        flatProgram = Shader("Shader/Flat.vert", "Shader/Flat.frag");
    flatProgram.use();
}

// The front entry of the saved polygon mode is restored to both faces.
FlatShapeState::~FlatShapeState()
{
    glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode_[0]));
    if (!blend_)
        glDisable(GL_BLEND);
    if (cull_)
        glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// glBufferData replaces the whole buffer on each call. An empty vertex list sets count to 0, which
// drawFlatMesh then skips.
void fillFlatMesh(FlatMesh& mesh, const std::vector<FlatVertex>& vertices, GLenum usage)
{
    if (mesh.vao == 0)
        makeFlatMesh(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FlatVertex)),
                 vertices.data(), usage);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    mesh.count = static_cast<GLsizei>(vertices.size());
}

// The caller must have flatProgram current, as a live FlatShapeState ensures; an empty mesh
// returns before any uniform is set.
void drawFlatMesh(const FlatMesh& mesh, GLenum mode, const glm::mat4& transform, const glm::vec4& color)
{
    if (mesh.count == 0)
        return;
    flatProgram.setMat4("transform", transform);
    flatProgram.setVec4("color", color);
    glBindVertexArray(mesh.vao);
    glDrawArrays(mode, 0, mesh.count);
}

// With screenWidth 1280, pixel x 640 maps to clip x 0.
glm::mat4 screenProjection() { return glm::ortho(0.0f, static_cast<float>(screenWidth), 0.0f, static_cast<float>(screenHeight)); }

void drawScreenPanel(float x, float y, float width, float height, const glm::vec4& color)
{
    drawScreenPolygon({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}, color);
}

// Depth testing is turned off so the scene's depth cannot hide the overlay. Every call refills the
// one shared stream mesh. FlatShapeState is destroyed at the end of scope, after depth testing has
// been turned back on.
void drawScreenPolygon(const std::vector<glm::vec2>& outline, const glm::vec4& color)
{
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_DEPTH_TEST);
    fillFlatMesh(flatStream, fan(outline), GL_STREAM_DRAW);
    const FlatShapeState flat;
    drawFlatMesh(flatStream, GL_TRIANGLE_FAN, screenProjection(), color);
    if (depth)
        glEnable(GL_DEPTH_TEST);
}

// The classic heart curve, centred on its middle so the fan from the first point stays inside.
std::vector<glm::vec2> heartOutline(float size)
{
    // The origin comes first and is the fan's hub; the loop then adds heartSegments + 1 points,
    // the last one closing the curve.
    std::vector<glm::vec2> outline{{0.0f, 0.0f}};
    // For example, size 22 gives a unit of about 0.733.
    const float unit = size / 30.0f;  // the curve is about 30 units tall
    for (int i = 0; i <= heartSegments; ++i) {
        const float t = 2.0f * pi * static_cast<float>(i) / heartSegments;
        const float s = std::sin(t);
        const float x = 16.0f * s * s * s;
        const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2.0f * t) - 2.0f * std::cos(3.0f * t) -
                        std::cos(4.0f * t);
        // The bottom tip (t = π) is at y = 13·(−1) − 5 + 2 − 1 = −17; the +2.5 shift raises it to
        // −14.5 before scaling.
        outline.push_back(glm::vec2(x, y + 2.5f) * unit);
    }
    return outline;
}

// For size 22, h is 11: the point is at (0, −11), the widest corners at ±8.8, and the flat top at
// y 11.
std::vector<glm::vec2> diamondOutline(float size)
{
    const float h = size / 2.0f;
    return {{0.0f, -h}, {0.8f * h, 0.25f * h}, {0.5f * h, h}, {-0.5f * h, h}, {-0.8f * h, 0.25f * h}};
}

// The notch at −0.7·size is visible from the tip, so a fan from the tip covers the arrow.
std::vector<glm::vec2> arrowOutline(float size)
{
    return {{0.0f, 0.0f}, {-size, 0.55f * size}, {-0.7f * size, 0.0f}, {-size, -0.55f * size}};
}

// Each point is rotated about the origin, then moved; an angle of 0 only shifts it.
std::vector<glm::vec2> placed(const std::vector<glm::vec2>& outline, glm::vec2 centre, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    std::vector<glm::vec2> moved;
    moved.reserve(outline.size());
    for (const glm::vec2& p : outline)
        moved.push_back(centre + glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y));
    return moved;
}

// The rings' reach lists are cleared along with their meshes. Each program is deleted only if it
// was built, then reset, so FlatShapeState builds flatProgram again.
void releaseFlatShapes()
{
    releaseFlatMesh(flatStream);
    for (GroundRing* ring : {&heartRing, &diamondRing}) {
        releaseFlatMesh(ring->fill);
        releaseFlatMesh(ring->band);
        releaseFlatMesh(ring->rim);
        ring->reach.clear();
    }
    releaseFlatMesh(groundArrowMesh);
    releaseFlatMesh(groundArrowRimMesh);
    for (Shader* program : {&flatProgram, &groundProgram}) {
        if (program->id != 0)
            glDeleteProgram(program->id);
        *program = Shader();
    }
}
