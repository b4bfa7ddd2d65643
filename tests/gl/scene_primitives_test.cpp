// Geometry built in code: the quad, the crate and the box outlines are created once and
// reused, carry the vertex tables and layouts the shaders read, and draw where they should.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstring>

#include "state/app.h"
#include "asset_probes.h"
#include "assets/bounding_box.h"
#include "gl_env.h"
#include "scene/primitives.h"

namespace {

// Expected state of one vertex attribute as expectLayout reads it back. A size of 0 means the
// attribute must be disabled, and its other fields are then ignored.
struct Attribute {
    GLuint location;
    GLint size;  // 0: not enabled
    // Byte distance between consecutive vertices, e.g. 20 for five floats of four bytes each.
    GLint stride;
    // Byte offset of the attribute's first component in the buffer, compared with the pointer GL
    // reports for that attribute.
    std::uintptr_t offset;
};

// Checks the attributes of the vertex array vao against the table.
void expectLayout(GLuint vao, GLuint buffer, std::initializer_list<Attribute> attributes)
{
    // Attribute queries read the currently bound vertex array, so vao is bound before the loop.
    // Binding 0 afterwards leaves no array bound for the caller.
    glBindVertexArray(vao);
    for (const Attribute& a : attributes) {
        GLint enabled = 0, size = 0, stride = 0, type = 0, bound = 0;
        void* pointer = nullptr;
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(enabled, a.size > 0 ? GL_TRUE : GL_FALSE) << "location " << a.location;
        if (a.size == 0)
            continue;
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &bound);
        glGetVertexAttribPointerv(a.location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        EXPECT_EQ(size, a.size) << "location " << a.location;
        EXPECT_EQ(stride, a.stride) << "location " << a.location;
        // Every attribute of these primitives must be plain floats taken from the one buffer
        // passed in.
        EXPECT_EQ(type, GL_FLOAT) << "location " << a.location;
        EXPECT_EQ(bound, static_cast<GLint>(buffer)) << "location " << a.location;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pointer), a.offset) << "location " << a.location;
    }
    glBindVertexArray(0);
}

std::vector<float> bufferFloats(GLuint buffer)
{
    const std::vector<unsigned char> bytes = bufferBytes(GL_ARRAY_BUFFER, buffer);
    // The truncating division drops any tail shorter than one float, so 20 bytes and 22 bytes both
    // give 5 floats.
    std::vector<float> floats(bytes.size() / sizeof(float));
    std::memcpy(floats.data(), bytes.data(), floats.size() * sizeof(float));
    return floats;
}

glm::mat4 uniformMatrix(const Shader& shader, const char* name)
{
    glm::mat4 m(0.0f);
    // Reads the value stored in the program object, so it shows what the last draw uploaded even
    // after the current program has changed.
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, name), &m[0][0]);
    return m;
}

// With w set to 1 the translation column applies. w is dropped without a divide, which only fits
// affine matrices like the ones these tests use.
glm::vec3 carry(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

void expectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], 1e-5f) << what << " axis " << axis;
}

// The cube table: 36 vertices of position, normal, texture coordinates, faces -Z, +Z, -X, +X,
// -Y, +Y, each face two triangles lying on it and turning counter-clockwise seen from outside.
void expectCubeTable(const std::vector<float>& table)
{
    // 288 floats is 36 vertices times 8 (three position, three normal, two texture). The same
    // 8-float rows give the layouts their 32-byte stride and their offsets of 12 and 24.
    ASSERT_EQ(table.size(), 288u);
    const glm::vec3 faceNormals[] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    auto position = [&](int v) { return glm::vec3(table[8 * v], table[8 * v + 1], table[8 * v + 2]); };
    for (int v = 0; v < 36; ++v) {
        const glm::vec3 normal(table[8 * v + 3], table[8 * v + 4], table[8 * v + 5]);
        const glm::vec2 tex(table[8 * v + 6], table[8 * v + 7]);
        // Vertices come in runs of six per face, so v / 6 picks the face: vertex 13 falls in face
        // 2, which is -X.
        EXPECT_EQ(normal, faceNormals[v / 6]) << "vertex " << v;
        // The cube spans -1..1, so a vertex on the face with outward normal n has dot(p, n)
        // exactly 1.
        EXPECT_EQ(glm::dot(position(v), normal), 1.0f) << "vertex " << v << " lies off its face";
        // An absolute value of 1 on every axis makes each vertex a cube corner, never a point
        // partway along an edge or inside a face.
        EXPECT_EQ(glm::abs(position(v)), glm::vec3(1.0f)) << "vertex " << v;
        EXPECT_TRUE((tex.s == 0 || tex.s == 1) && (tex.t == 0 || tex.t == 1)) << "vertex " << v;
    }
    // Any three corners of one 2×2 face form a triangle of area 2. The cross product of its edges
    // from the first corner therefore has length 4, and it equals 4 times the outward normal only
    // when the corners turn counter-clockwise seen from outside.
    for (int t = 0; t < 12; ++t) {
        const glm::vec3 corner = position(3 * t);
        const glm::vec3 turn = glm::cross(position(3 * t + 1) - corner, position(3 * t + 2) - corner);
        EXPECT_EQ(turn, 4.0f * faceNormals[t / 2]) << "triangle " << t;
    }
}

// Puts back everything these tests change in the shared context and the game state.
class PrimitiveGeometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The wireframe box draw leaves GL_LINE behind, so the mode is saved here and restored in
        // TearDown.
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        // objectScale, woodTexture, depthMap and model are globals that the crate and box tests
        // overwrite.
        savedScale = objectScale;
        savedWood = woodTexture;
        savedDepth = depthMap;
        savedModel = model;
        // Drops pending errors so that TearDown's GL_NO_ERROR check sees only errors raised by
        // this test's own calls.
        clearGlErrors();
    }

    void TearDown() override
    {
        glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode[0]));
        objectScale = savedScale;
        woodTexture = savedWood;
        depthMap = savedDepth;
        model = savedModel;
        // drawCrate leaves texture unit 1 active, so the default unit is made active again before
        // the next test starts.
        glActiveTexture(GL_TEXTURE0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    float savedScale = 0.0f;
    GLuint savedWood = 0, savedDepth = 0;
    glm::mat4 savedModel{1.0f};
};

TEST_F(PrimitiveGeometry, QuadIsMadeOnceAndCoversTheViewport)
{
    Shader& shader = layoutShader();
    shader.use();
    quadVAO = quadVBO = 0;  // as before the first frame (earlier objects stay alive)
    // Snapshots of the live names. newNames must then hold exactly the quad's array and buffer,
    // which shows renderQuad creates one of each.
    const std::set<GLuint> arraysBefore = liveVertexArrays();
    const std::set<GLuint> buffersBefore = liveBuffers();
    // A four-vertex triangle strip yields two triangles.
    EXPECT_EQ(primitivesDrawn(renderQuad), 2u);
    EXPECT_EQ(newNames(arraysBefore, liveVertexArrays()), std::set<GLuint>{quadVAO});
    EXPECT_EQ(newNames(buffersBefore, liveBuffers()), std::set<GLuint>{quadVBO});

    const GLuint vao = quadVAO;
    const std::set<GLuint> arraysAfterFirst = liveVertexArrays();
    const std::set<GLuint> buffersAfterFirst = liveBuffers();
    // Three more frames must reuse the same objects: the same quadVAO and not one new live name.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(primitivesDrawn(renderQuad), 2u);
    EXPECT_EQ(quadVAO, vao);
    EXPECT_EQ(liveVertexArrays(), arraysAfterFirst);
    EXPECT_EQ(liveBuffers(), buffersAfterFirst);
    EXPECT_EQ(currentInt(GL_VERTEX_ARRAY_BINDING), 0);

    // Position sits at location 0 (3 floats, offset 0) and texture coordinates at location 1 (2
    // floats, 12 bytes in). The stride is 20, which is five floats. Location 2 stays disabled.
    expectLayout(quadVAO, quadVBO, {{0, 3, 20, 0}, {1, 2, 20, 12}, {2, 0, 0, 0}});
    // Four corners at z 0, texture coordinates running 0..1 with them; as a strip, both
    // triangles have half the square's area, so together they cover it.
    const std::vector<float> quad = bufferFloats(quadVBO);
    // 20 floats is four vertices of five floats each.
    ASSERT_EQ(quad.size(), 20u);
    std::set<std::pair<float, float>> corners;
    for (int v = 0; v < 4; ++v) {
        const float x = quad[5 * v], y = quad[5 * v + 1];
        corners.insert({x, y});
        EXPECT_EQ(quad[5 * v + 2], 0.0f);
        // Texture coordinates follow the corner: x = -1 gives s = 0, and x = 1 gives s = 1.
        EXPECT_EQ(quad[5 * v + 3], (x + 1) / 2) << v;
        EXPECT_EQ(quad[5 * v + 4], (y + 1) / 2) << v;
    }
    EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}));
    for (int t = 0; t < 2; ++t) {
        const glm::vec2 a(quad[5 * t], quad[5 * t + 1]), b(quad[5 * t + 5], quad[5 * t + 6]),
            c(quad[5 * t + 10], quad[5 * t + 11]);
        // The absolute 2D cross product of two edges is twice the triangle's area. The expected 4
        // therefore means an area of 2 in a square of area 4.
        EXPECT_EQ(std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)), 4.0f) << "triangle " << t;
    }
}

TEST_F(PrimitiveGeometry, CrateIsMadeOnceAndPlacedByTheObjectScaleAlone)
{
    Shader& shader = layoutShader();
    GLuint textures[2];
    // Real texture names, so the binding checks can tell the wood texture apart from the depth
    // map.
    glGenTextures(2, textures);
    woodTexture = textures[0];
    depthMap = textures[1];
    // Zeroed so that drawCrate goes through its creation path in this test.
    cubeVAO = cubeVBO = 0;
    struct Case {
        float scale;
        glm::mat4 expected;
    };
    // Doubling objectScale from 3 to 6 doubles the translation to (-120, -120, 0) and adds a
    // uniform scale of 2.
    const Case cases[] = {
        // The game's scale: a pure translation.
        {3.0f, glm::translate(glm::mat4(1.0f), glm::vec3(-60, -60, 0))},
        {6.0f, glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(-120, -120, 0)), glm::vec3(2.0f))},
    };
    const std::set<GLuint> arraysBefore = liveVertexArrays();
    const std::set<GLuint> buffersBefore = liveBuffers();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "objectScale " << c.scale);
        objectScale = c.scale;
        // Unbinding the program first proves that drawCrate makes the shader current by itself.
        glUseProgram(0);
        EXPECT_EQ(primitivesDrawn([&] { drawCrate(shader); }), 12u);
        EXPECT_EQ(uniformMatrix(shader, "model"), c.expected);
        EXPECT_EQ(model, c.expected);
        EXPECT_EQ(currentInt(GL_CURRENT_PROGRAM), static_cast<GLint>(shader.id));
        // After the draw, unit 1 is left active with depthMap bound, and woodTexture is bound on
        // unit 0.
        EXPECT_EQ(currentInt(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
        EXPECT_EQ(currentInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(depthMap));
        glActiveTexture(GL_TEXTURE0);
        EXPECT_EQ(currentInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(woodTexture));
        EXPECT_EQ(currentInt(GL_VERTEX_ARRAY_BINDING), 0);
        EXPECT_EQ(currentInt(GL_ARRAY_BUFFER_BINDING), 0);
    }
    // Two draws, one vertex array and one buffer.
    EXPECT_EQ(newNames(arraysBefore, liveVertexArrays()), std::set<GLuint>{cubeVAO});
    EXPECT_EQ(newNames(buffersBefore, liveBuffers()), std::set<GLuint>{cubeVBO});

    // The same rows expectCubeTable checks: position at byte 0, normal at byte 12 and texture
    // coordinates at byte 24, with a 32-byte stride.
    expectLayout(cubeVAO, cubeVBO, {{0, 3, 32, 0}, {1, 3, 32, 12}, {2, 2, 32, 24}});
    expectCubeTable(bufferFloats(cubeVBO));
    glDeleteTextures(2, textures);
}

// Builds a box from two opposite corners, calling update() only once all six limits are set.
BoundingBox boxWithExtents(glm::vec3 min, glm::vec3 max)
{
    BoundingBox box;
    box.setMinX(min.x);
    box.setMaxX(max.x);
    box.setMinY(min.y);
    box.setMaxY(max.y);
    box.setMinZ(min.z);
    box.setMaxZ(max.z);
    box.update();
    return box;
}

TEST_F(PrimitiveGeometry, EveryBoxSharesOneOutlineMadeOnTheFirstBoxDraw)
{
    Shader& shader = layoutShader();
    BoundingBox first = boxWithExtents({0, -1, -3}, {2, 3, -1});
    // A freshly built box has no outline names yet, so the first Draw must give it some.
    ASSERT_EQ(first.vao, 0u);
    const std::set<GLuint> arraysBefore = liveVertexArrays();
    const std::set<GLuint> buffersBefore = liveBuffers();
    EXPECT_EQ(primitivesDrawn([&] { first.Draw(shader, true, glm::mat4(1.0f)); }), 12u);
    ASSERT_NE(first.vao, 0u);
    ASSERT_NE(first.vbo, 0u);
    // Other tests in this process may have drawn a box already; then nothing new is made.
    const bool outlineExisted = arraysBefore.count(first.vao) > 0;
    EXPECT_EQ(newNames(arraysBefore, liveVertexArrays()),
              outlineExisted ? std::set<GLuint>{} : std::set<GLuint>{first.vao});
    EXPECT_EQ(newNames(buffersBefore, liveBuffers()),
              outlineExisted ? std::set<GLuint>{} : std::set<GLuint>{first.vbo});

    // Many frames of boxes: fresh boxes, copies made before and after the first draw.
    const std::set<GLuint> arraysAfterFirst = liveVertexArrays();
    const std::set<GLuint> buffersAfterFirst = liveBuffers();
    for (int frame = 0; frame < 5; ++frame) {
        // A default box, a fresh one and a copy of first are made anew each frame. All of them
        // must end up with first's array and buffer, so the outline is shared rather than made per
        // box or per copy.
        BoundingBox boxes[] = {BoundingBox(), boxWithExtents({-1, -1, -1}, {1, 1, 1}), first};
        for (BoundingBox& box : boxes) {
            // frame % 2 alternates between fill and wireframe, and both must still draw 12
            // primitives.
            EXPECT_EQ(primitivesDrawn([&] { box.Draw(shader, frame % 2 == 0, glm::mat4(1.0f)); }), 12u);
            EXPECT_EQ(box.vao, first.vao);
            EXPECT_EQ(box.vbo, first.vbo);
        }
    }
    // Fifteen draws later, not one array or buffer has been added.
    EXPECT_EQ(liveVertexArrays(), arraysAfterFirst);
    EXPECT_EQ(liveBuffers(), buffersAfterFirst);

    // The outline reads the same 8-float cube rows but enables only position; normals and texture
    // coordinates stay off.
    expectLayout(first.vao, first.vbo, {{0, 3, 32, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}});
    expectCubeTable(bufferFloats(first.vbo));
}

TEST_F(PrimitiveGeometry, BoxDrawMatrixSpansTheExtentsAndPolygonModeFollowsFill)
{
    Shader& shader = layoutShader();
    // Gives a centre of (1, 1, -2) and half-sizes of (1, 2, 1).
    const glm::vec3 min(0, -1, -3), max(2, 3, -1);
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, -2));
    // A translation followed by a 30° turn about y. The rotation introduces rounding, which is why
    // the corner checks use expectNear with a 1e-5 tolerance.
    const glm::mat4 placed = glm::rotate(moved, glm::radians(30.0f), glm::vec3(0, 1, 0));
    struct Case {
        const char* name;
        glm::mat4 modelMatrix;
        bool fill;
        GLint modeAfter;
    };
    const Case cases[] = {
        {"identity, filled", glm::mat4(1.0f), true, GL_FILL},
        {"identity, wireframe", glm::mat4(1.0f), false, GL_LINE},
        {"placed, filled", placed, true, GL_FILL},
    };
    for (const Case& c : cases) {
        BoundingBox box = boxWithExtents(min, max);
        // Program 0 is bound first, so the check below shows that Draw made the shader current.
        glUseProgram(0);
        box.Draw(shader, c.fill, c.modelMatrix);
        EXPECT_EQ(currentInt(GL_CURRENT_PROGRAM), static_cast<GLint>(shader.id)) << c.name;
        EXPECT_EQ(currentInt(GL_VERTEX_ARRAY_BINDING), 0) << c.name;
        GLint mode[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, mode);
        // Only the first of the two polygon-mode values is checked. Wireframe draws must leave
        // GL_LINE and filled draws GL_FILL.
        EXPECT_EQ(mode[0], c.modeAfter) << c.name;
        // The cube's corners land on the box's corners, carried by the model matrix.
        EXPECT_EQ(uniformMatrix(shader, "model"), box.drawMatrix) << c.name;
        // Cube corner (-1,-1,-1) must land on min, and (1,1,1) on max, after the model matrix.
        // With the identity matrix, (-1,-1,-1) must become (0,-1,-3).
        expectNear(carry(box.drawMatrix, glm::vec3(-1.0f)), carry(c.modelMatrix, min), c.name);
        expectNear(carry(box.drawMatrix, glm::vec3(1.0f)), carry(c.modelMatrix, max), c.name);
    }
}

// Draws the box into a small black target with a white line colour and reads it back.
class OutlinePicture {
public:
    static constexpr int side = 64;

    explicit OutlinePicture(BoundingBox box, bool fill)
    {
        // The framebuffer, the viewport and four capabilities are saved here and set back at the
        // end of the constructor. Later draws then go to the same target with the same switches.
        GLint previousFramebuffer = currentInt(GL_FRAMEBUFFER_BINDING);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
                        blend = glIsEnabled(GL_BLEND), multisample = glIsEnabled(GL_MULTISAMPLE);
        GLuint framebuffer = 0, colour = 0;
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, side, side);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glViewport(0, 0, side, side);
        // With depth, culling, blending and multisampling off, each pixel a line covers takes the
        // white colour unchanged, which lets lit's threshold separate line from background.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_MULTISAMPLE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);

        Shader& shader = layoutShader();
        shader.use();
        // A white line colour on a black clear: lit pixels read 255 in red, and unlit ones read 0.
        shader.setVec3("modelColor", glm::vec3(1.0f));
        box.Draw(shader, fill, glm::mat4(1.0f));
        pixels.resize(side * side * 4);
        // glReadPixels starts at the bottom row, so y grows upward in pixels just as it does in
        // normalised device coordinates.
        glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &colour);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        if (depth)
            glEnable(GL_DEPTH_TEST);
        if (cull)
            glEnable(GL_CULL_FACE);
        if (blend)
            glEnable(GL_BLEND);
        if (multisample)
            glEnable(GL_MULTISAMPLE);
    }

    // Pixel column and row of a point in normalised device coordinates.
    static int pixelOf(float ndc) { return static_cast<int>((ndc + 1.0f) / 2.0f * side); }

    // Only the red byte is read, and 128 splits white from black. There is no bounds check, so
    // callers keep x and y within 0..63.
    bool lit(int x, int y) const { return pixels[(y * side + x) * 4] > 128; }
    // Any lit pixel within one of (x, y) along a row.
    bool litNear(int x, int y) const { return lit(x - 1, y) || lit(x, y) || lit(x + 1, y); }

private:
    std::vector<unsigned char> pixels;
};

// Seen straight along z, the outline is the box's x-y rectangle with one face diagonal, drawn
// as lines whatever fill says. The box is off-centre, so an outline about the model origin or
// of twice the size would miss both sides.
TEST_F(PrimitiveGeometry, BoxOutlineIsDrawnAsLinesAroundTheRealExtent)
{
    const BoundingBox box = boxWithExtents({-0.75f, -0.5f, -0.5f}, {0.25f, 0.5f, 0.5f});
    // In pixels the box spans columns 8 to 40 and rows 16 to 48. middleRow is pixelOf(0.1) = 35,
    // well away from the top and bottom edges.
    const int left = OutlinePicture::pixelOf(-0.75f), right = OutlinePicture::pixelOf(0.25f);
    const int middleRow = OutlinePicture::pixelOf(0.1f);
    // Both fill settings must produce the same lines.
    for (bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "fill" : "wireframe");
        const OutlinePicture picture(box, fill);
        EXPECT_TRUE(picture.litNear(left, middleRow));
        EXPECT_TRUE(picture.litNear(right, middleRow));
        // pixelOf(0.6) = 51 and pixelOf(-0.95) = 1 lie outside the box on either side. At column
        // 1, litNear also reads column 0.
        EXPECT_FALSE(picture.litNear(OutlinePicture::pixelOf(0.6f), middleRow));   // right of the box
        EXPECT_FALSE(picture.litNear(OutlinePicture::pixelOf(-0.95f), middleRow));  // left of the box
        // Inside the face, away from its diagonal (which runs from corner to corner).
        EXPECT_FALSE(picture.lit(OutlinePicture::pixelOf(-0.5f), OutlinePicture::pixelOf(0.25f)));
        EXPECT_FALSE(picture.lit(OutlinePicture::pixelOf(0.0f), OutlinePicture::pixelOf(-0.25f)));
    }
}

} // namespace
