// Geometry built in code: the full-screen quad and the wooden crate, each uploaded once on first
// use and drawn with glDrawArrays.
#include "scene/primitives.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstddef>

#include "state/app.h"
#include "assets/unit_cube.h"

namespace {

// Position x, y, z then texture s, t; a triangle strip over the whole viewport.
constexpr float quadVertices[] = {
    -1.0f, 1.0f,  0.0f, 0.0f, 1.0f,
    -1.0f, -1.0f, 0.0f, 0.0f, 0.0f,
    1.0f,  1.0f,  0.0f, 1.0f, 1.0f,
    1.0f,  -1.0f, 0.0f, 1.0f, 0.0f,
};

// Five floats per vertex, position then texture coordinates, so 20 bytes between vertices.
constexpr GLsizei quadStride = 5 * sizeof(float);  // bytes
// Eight floats per vertex: three at location 0, three at location 1 and two at location 2, so 32
// bytes.
constexpr GLsizei cubeStride = 8 * sizeof(float);  // bytes

// The pointer is taken from whatever buffer is bound to GL_ARRAY_BUFFER and stored in the bound
// vertex array, so both must be bound before the call.
void pointFloats(GLuint location, GLint count, GLsizei stride, std::size_t offset)
{
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

void createQuad()
{
    // The names are kept in the shared quadVAO and quadVBO, which renderQuad tests to build the
    // quad only once.
    glGenVertexArrays(1, &quadVAO);
    glGenBuffers(1, &quadVBO);
    glBindVertexArray(quadVAO);
    glBindBuffer(GL_ARRAY_BUFFER, quadVBO);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quadVertices), quadVertices, GL_STATIC_DRAW);
    pointFloats(0, 3, quadStride, 0);
    pointFloats(1, 2, quadStride, 3 * sizeof(float));
}

void createCrateCube()
{
    glGenVertexArrays(1, &cubeVAO);
    glGenBuffers(1, &cubeVBO);
    // Binding the buffer before the vertex array still works, because each attribute pointer
    // records the buffer bound when it is set.
    glBindBuffer(GL_ARRAY_BUFFER, cubeVBO);
    glBufferData(GL_ARRAY_BUFFER, sizeof(unitCubeVertices), unitCubeVertices, GL_STATIC_DRAW);
    glBindVertexArray(cubeVAO);
    pointFloats(0, 3, cubeStride, 0);
    pointFloats(1, 3, cubeStride, 3 * sizeof(float));
    pointFloats(2, 2, cubeStride, 6 * sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

} // namespace

void renderQuad()
{
    // A zero name means the quad has not been built yet; glGenVertexArrays never hands out zero.
    if (quadVAO == 0)
        createQuad();
    glBindVertexArray(quadVAO);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

void drawCrate(Shader& shader)
{
    shader.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, woodTexture);
    glActiveTexture(GL_TEXTURE1);
    // The shadow depth map goes on unit 1, which stays the active unit afterwards.
    glBindTexture(GL_TEXTURE_2D, depthMap);

    // The crate stands apart from the planet and takes no part in its rotation.
    model = glm::mat4(1.0f);
    model = glm::translate(model, glm::vec3(-20.0f * objectScale, -20.0f * objectScale, 0.0f));
    // The translation comes first, so the scale acts about the cube's own centre. With an
    // objectScale of 3, the crate keeps unit size and stands at (-60, -60, 0).
    model = glm::scale(model, glm::vec3(objectScale / 3.0f));
    shader.setMat4("model", model);

    if (cubeVAO == 0)
        createCrateCube();
    glBindVertexArray(cubeVAO);
    glDrawArrays(GL_TRIANGLES, 0, unitCubeVertexCount);
    glBindVertexArray(0);
}

void makeMeshSubset(const Mesh& mesh, GLuint& vertexArray, GLuint& elements)
{
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &elements);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    const auto attribute = [](GLuint location, GLint floats, std::size_t offset) {
        glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
        glEnableVertexAttribArray(location);
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 3, offsetof(Vertex, normal));
    attribute(2, 2, offsetof(Vertex, texCoords));
    // The element buffer is bound while the vertex array is bound, so the array keeps it. Later
    // glBufferData calls made with this array bound fill it, as listUncovered does.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
    // The vertex array is unbound before the array buffer. Unbinding GL_ARRAY_BUFFER does not
    // touch the attribute pointers already recorded.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
