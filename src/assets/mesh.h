// One drawable piece of an imported model: its vertex, index and texture lists and its GPU buffers.
#pragma once

#include <GL/glew.h>
#include <assimp/types.h>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "assets/shader.h"

// 32 bytes, tightly packed: position at location 0, normal at 1, texture coordinates at 2.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec2 texCoords{0.0f};
};

// One material texture; `path` is the file name exactly as the material gives it.
struct Texture {
    unsigned int id = 0;
    std::string type;
    aiString path;
};

// The material colours of one mesh, black when the material has none.
struct Color {
    glm::vec3 diffuse{0.0f};
    glm::vec3 specular{0.0f};
    glm::vec3 ambient{0.0f};
};

// A plain value: copies share the three GPU objects, which only releaseBuffers frees.
class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<unsigned int> indices;
    std::vector<Texture> textures;
    Color color;
    unsigned int vao = 0;
    unsigned int vbo = 0;
    unsigned int ebo = 0;

    // Uploads at once: needs the OpenGL context current.
    Mesh(std::vector<Vertex> vertices, std::vector<unsigned int> indices, std::vector<Texture> textures,
         Color color);

    // Draws with "modelColor" set to the diffuse colour; binds no texture.
    void Draw(Shader shader) const;
    void releaseBuffers();

private:
    void upload();
};
