// One object of the scene: the meshes imported from one model file, its name, box and matrices.
#pragma once

#include <assimp/material.h>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "assets/mesh.h"
#include "assets/shader.h"
#include "assets/bounding_box.h"

struct aiNode;
struct aiMesh;
struct aiScene;

// A plain value: copies share the meshes' GPU objects and texture names. Only
// releaseBuffers frees GPU objects; destroying a Model frees memory only.
class Model {
public:
    Model() = default;
    // Imports the file; a file that cannot be read leaves the model empty (draws nothing).
    explicit Model(std::string path);

    void Draw(Shader shader) const;
    void drawBoundingBox(Shader shader, bool fill);
    void releaseBuffers();

    glm::mat4 getModelMatrix() const;
    void setModelMatrix(glm::mat4 matrix);
    std::string getName() const;
    void setName(std::string newName);
    float getRadius() const;
    void setRadius(float newRadius);
    glm::mat4 getStartMatrix() const;
    void setStartMatrix(glm::mat4 matrix);
    BoundingBox getBoundingBox() const;
    const std::vector<Mesh>& getMeshes() const;

private:
    void load(std::string path);
    void importNode(const aiNode* node, const aiScene* scene);
    Mesh importMesh(const aiMesh* mesh, const aiScene* scene);
    std::vector<Texture> loadMaterialTextures(const aiMaterial* material, aiTextureType type,
                                              std::string typeName);
    void growBoundingBox(const glm::vec3& position);
    glm::vec3 finiteColor(glm::vec3 color);
    glm::vec3 finiteNormal(const aiVector3D& normal);
    void reportImportProblems();

    // Faults found while converting the imported scene, said once per file after the import.
    struct ImportFaults {
        bool nonFiniteNormals = false;
        bool nonFiniteColors = false;
        int meshesWithoutNormals = 0;
        GLenum failedUpload = 0;  // the first OpenGL error of a mesh upload
    };

    std::vector<Mesh> meshes;
    std::string directory;
    BoundingBox boundingBox;
    glm::mat4 modelMatrix{1.0f};
    std::string name;
    float radius = 0.0f;  // half the box diagonal; 0 until a load succeeds
    glm::mat4 startMatrix{1.0f};
    std::vector<Texture> loadedTextures;  // this model's texture cache, keyed by file name
    std::string sourcePath;               // the file it came from, for messages
    ImportFaults importFaults;            // only during a load
};

// The model at path, imported on its first request of the run and copied from then on.
Model loadModelOnce(const std::string& path);
