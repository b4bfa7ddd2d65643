// Meshes on the GPU: one vertex array holding a vertex and an element buffer, drawn indexed.
#include "assets/mesh.h"

#include <cstddef>
#include <utility>

static_assert(sizeof(Vertex) == 32, "the vertex buffer format is 32 bytes a vertex");
static_assert(offsetof(Vertex, normal) == 12 && offsetof(Vertex, texCoords) == 24,
              "shaders read normals at byte 12 and texture coordinates at byte 24");

namespace {

void pointFloatAttribute(GLuint location, GLint count, std::size_t offset)
{
    glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
    glEnableVertexAttribArray(location);
}

} // namespace

Mesh::Mesh(std::vector<Vertex> meshVertices, std::vector<unsigned int> meshIndices, std::vector<Texture> meshTextures,
           Color meshColor)
    : vertices(std::move(meshVertices)), indices(std::move(meshIndices)), textures(std::move(meshTextures)),
      color(meshColor)
{
    upload();
}

void Mesh::upload()
{
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindVertexArray(vao);

    // data() rather than element 0: an empty list uploads an empty buffer.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned int)),
                 indices.data(), GL_STATIC_DRAW);

    pointFloatAttribute(0, 3, offsetof(Vertex, position));
    pointFloatAttribute(1, 3, offsetof(Vertex, normal));
    pointFloatAttribute(2, 2, offsetof(Vertex, texCoords));

    // The element buffer binding stays recorded in the vertex array.
    glBindVertexArray(0);
}

void Mesh::Draw(Shader shader) const
{
    shader.use();
    glBindVertexArray(vao);
    shader.setVec3("modelColor", color.diffuse);
    // Indices into an empty vertex buffer would read outside it, so such a mesh draws nothing.
    if (!vertices.empty())
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void Mesh::releaseBuffers()
{
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
    glDeleteVertexArrays(1, &vao);
}
