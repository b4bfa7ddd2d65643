// Meshes on the GPU: exact buffer contents and layout, what a draw leaves behind, empty lists,
// and copies that share one set of OpenGL objects.
#include <gtest/gtest.h>

#include "asset_probes.h"
#include "assets/mesh.h"
#include "gl_env.h"

namespace {

// n vertices with distinct values in every field.
std::vector<Vertex> someVertices(int n)
{
    // Each Vertex is filled as position, normal, texture coordinates, with every field a function
    // of i. For i = 2 that gives position (1.5, 0.5, -2), normal (0, 2, 1) and texture coordinates
    // (0.25, 0.75), so a swapped or shifted field shows up in the byte comparisons.
    std::vector<Vertex> vertices;
    for (int i = 0; i < n; ++i) {
        const float f = static_cast<float>(i);
        vertices.push_back({{f - 0.5f, f * 0.25f, -f}, {0.0f, f, 1.0f}, {f / 8.0f, 1.0f - f / 8.0f}});
    }
    return vertices;
}

// Triangles over the first few vertices (or over vertices that do not exist when n is 0).
std::vector<unsigned int> someIndices(int m)
{
    std::vector<unsigned int> indices;
    for (int i = 0; i < m; ++i)
        indices.push_back(static_cast<unsigned int>((i / 3) + (i % 3)));
    return indices;
}

template <typename T>
std::vector<unsigned char> bytesOf(const std::vector<T>& list)
{
    // Views the list's own storage as raw bytes, so an uploaded buffer can be compared byte for
    // byte with the CPU copy.
    const auto* first = reinterpret_cast<const unsigned char*>(list.data());
    return std::vector<unsigned char>(first, first + list.size() * sizeof(T));
}

Mesh meshOf(int n, int m, Color color = {})
{
    // The mesh is built without textures, so only the colour reaches the shader; the default
    // Color{} is the "no material colour" case.
    return Mesh(someVertices(n), someIndices(m), {}, color);
}

struct Sizes {
    int vertices, indices;
};
// The cases are both lists filled, both empty, vertices without indices, and indices that point
// into an empty vertex list.
const Sizes sizeCases[] = {{3, 3}, {4, 6}, {0, 0}, {5, 0}, {0, 6}};

TEST(MeshUpload, BuffersHoldExactlyTheListsAndTheArrayRecordsTheElementBuffer)
{
    // Errors left by earlier tests are dropped here, so the glGetError at the end of each round
    // speaks of these uploads only.
    clearGlErrors();
    for (const Sizes& s : sizeCases) {
        SCOPED_TRACE(::testing::Message() << s.vertices << " vertices, " << s.indices << " indices");
        const Mesh mesh = meshOf(s.vertices, s.indices);
        EXPECT_NE(mesh.vao, 0u);
        EXPECT_NE(mesh.vbo, 0u);
        EXPECT_NE(mesh.ebo, 0u);
        EXPECT_NE(mesh.vbo, mesh.ebo);
        // Construction must leave no vertex array bound; otherwise later buffer bindings by other
        // code would change this mesh's array.
        EXPECT_EQ(currentInt(GL_VERTEX_ARRAY_BINDING), 0);

        const std::vector<unsigned char> vertexBytes = bufferBytes(GL_ARRAY_BUFFER, mesh.vbo);
        // Each vertex is 32 bytes, so 4 vertices give 128 bytes and an empty list gives a
        // zero-length buffer.
        EXPECT_EQ(vertexBytes.size(), 32u * s.vertices);
        EXPECT_EQ(vertexBytes, bytesOf(mesh.vertices));

        // The element buffer binding belongs to the vertex array, so it can only be read back with
        // the mesh's own array bound.
        glBindVertexArray(mesh.vao);
        EXPECT_EQ(currentInt(GL_ELEMENT_ARRAY_BUFFER_BINDING), static_cast<GLint>(mesh.ebo));
        const std::vector<unsigned char> indexBytes = bufferBytes(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
        glBindVertexArray(0);
        // Indices are 4-byte unsigned ints, so 6 indices give 24 bytes.
        EXPECT_EQ(indexBytes.size(), 4u * s.indices);
        EXPECT_EQ(indexBytes, bytesOf(mesh.indices));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST(MeshUpload, VertexLayoutIsPositionNormalTexCoordsIn32Bytes)
{
    const Mesh mesh = meshOf(3, 3);
    struct Attribute {
        GLuint location;
        GLint size;
        std::uintptr_t offset;
    };
    // Offsets follow the Vertex fields: three floats of position at 0, three of normal at 12, two
    // texture coordinates at 24, in a stride of 32.
    const Attribute attributes[] = {{0, 3, 0}, {1, 3, 12}, {2, 2, 24}};
    glBindVertexArray(mesh.vao);
    for (const Attribute& a : attributes) {
        // normalized starts at 1 and the rest at 0, so a query that writes nothing fails its check
        // instead of passing by chance.
        GLint enabled = 0, size = 0, type = 0, normalized = 1, stride = 0, buffer = 0;
        void* pointer = nullptr;
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        glGetVertexAttribPointerv(a.location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        EXPECT_EQ(enabled, GL_TRUE) << a.location;
        EXPECT_EQ(size, a.size) << a.location;
        EXPECT_EQ(type, GL_FLOAT) << a.location;
        EXPECT_EQ(normalized, GL_FALSE) << a.location;
        EXPECT_EQ(stride, 32) << a.location;
        EXPECT_EQ(buffer, static_cast<GLint>(mesh.vbo)) << a.location;
        // For an attribute read from a buffer, the reported pointer is the byte offset into that
        // buffer.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pointer), a.offset) << a.location;
    }
    glBindVertexArray(0);
}

TEST(MeshDraw, DrawsItsTrianglesWithTheDiffuseColourAndUnbindsTheArray)
{
    Shader& shader = layoutShader();
    // Without this location the colour readback below would read nothing.
    const GLint colourLocation = glGetUniformLocation(shader.id, "modelColor");
    ASSERT_NE(colourLocation, -1);
    struct Case {
        const char* name;
        Color color;
    };
    Color coloured;
    coloured.diffuse = {0.25f, 0.5f, 0.75f};
    coloured.specular = {1.0f, 1.0f, 1.0f};
    coloured.ambient = {0.1f, 0.1f, 0.1f};
    // The black case follows the coloured one, so a left-over colour would show.
    const Case cases[] = {{"diffuse colour", coloured}, {"no material colour", Color{}}};
    for (const Case& c : cases) {
        const Mesh mesh = meshOf(4, 6, c.color);
        // Clearing the current program first shows that Draw itself activates the shader.
        glUseProgram(0);
        // Four vertices and six indices make two triangles.
        EXPECT_EQ(primitivesDrawn([&] { mesh.Draw(shader); }), 2u) << c.name;
        EXPECT_EQ(currentInt(GL_VERTEX_ARRAY_BINDING), 0) << c.name;
        EXPECT_EQ(currentInt(GL_CURRENT_PROGRAM), static_cast<GLint>(shader.id)) << c.name;
        // Filled with -1 so a readback that writes nothing cannot match either expected colour.
        glm::vec3 modelColor(-1.0f);
        glGetUniformfv(shader.id, colourLocation, &modelColor.x);
        EXPECT_EQ(modelColor, c.color.diffuse) << c.name;
    }
}

TEST(MeshDraw, EmptyListsDrawNothing)
{
    clearGlErrors();
    for (const Sizes& s : sizeCases) {
        // Only the cases with an empty list are drawn; {0, 6} draws indices into an empty vertex
        // buffer and must still draw nothing and raise no error.
        if (s.vertices > 0 && s.indices > 0)
            continue;
        const Mesh mesh = meshOf(s.vertices, s.indices);
        EXPECT_EQ(primitivesDrawn([&] { mesh.Draw(layoutShader()); }), 0u)
            << s.vertices << " vertices, " << s.indices << " indices";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST(MeshCopies, ShareTheGpuObjectsUntilOneReleasesThem)
{
    Mesh original = meshOf(3, 3);
    // A copy takes the same OpenGL names, not new objects.
    const Mesh copy = original;
    EXPECT_EQ(copy.vao, original.vao);
    EXPECT_EQ(copy.vbo, original.vbo);
    EXPECT_EQ(copy.ebo, original.ebo);
    // Three indices make one triangle, drawn through the copy.
    EXPECT_EQ(primitivesDrawn([&] { copy.Draw(layoutShader()); }), 1u);

    const GLuint vao = original.vao;
    // Releasing through one copy deletes the objects every copy names, so no copy may be drawn
    // afterwards.
    original.releaseBuffers();
    EXPECT_EQ(original.vao, vao);  // the names stay, deleted
    EXPECT_FALSE(glIsVertexArray(copy.vao));
    EXPECT_FALSE(glIsBuffer(copy.vbo));
    EXPECT_FALSE(glIsBuffer(copy.ebo));
}

} // namespace
