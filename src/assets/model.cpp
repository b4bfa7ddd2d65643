// Models imported through Assimp: the node walk into meshes, material colours and textures,
// and the model-space box and radius gathered from the vertices.
#include "assets/model.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <utility>

#include "assets/texture.h"

namespace {

// Black when the material has no such colour.
glm::vec3 materialColor(const aiMaterial* material, const char* key, unsigned int type, unsigned int index)
{
    aiColor4D color;
    if (aiGetMaterialColor(material, key, type, index, &color) != AI_SUCCESS)
        return glm::vec3(0.0f);
    return glm::vec3(color.r, color.g, color.b);
}

glm::vec3 toVec3(const aiVector3D& v) { return glm::vec3(v.x, v.y, v.z); }

bool allPositionsFinite(const aiScene* scene)
{
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
            const aiVector3D& p = mesh->mVertices[i];
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                return false;
        }
    }
    return true;
}

} // namespace

Model::Model(std::string path) { load(std::move(path)); }

void Model::load(std::string path)
{
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate | aiProcess_FlipUVs);
    if (scene == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 || scene->mRootNode == nullptr) {
        const std::string reason = importer.GetErrorString();
        std::cerr << "Error Assimp: " << reason << std::endl;
        // Some of the importer's reasons ("OBJ: Invalid face indice") do not say which file.
        if (reason.find(path) == std::string::npos)
            std::cerr << "Model file: " << path << std::endl;
        return;
    }
    // A NaN or infinite corner would make the box, the radius and every placement built on
    // them non-finite: the model and everything around it would vanish without a word.
    if (!allPositionsFinite(scene)) {
        std::cerr << "Model " << path << ": a vertex position is not a finite number; the model is not loaded"
                  << std::endl;
        return;
    }

    sourcePath = path;
    boundingBox = BoundingBox();
    directory = path.substr(0, path.find_last_of('/'));
    importNode(scene->mRootNode, scene);
    boundingBox.update();
    radius = glm::length(boundingBox.getMax() - boundingBox.getCenter());
}

// Depth first, a node's own meshes before its children's; node transforms are ignored.
void Model::importNode(const aiNode* node, const aiScene* scene)
{
    for (unsigned int i = 0; i < node->mNumMeshes; ++i) {
        Mesh processedMesh = importMesh(scene->mMeshes[node->mMeshes[i]], scene);
        meshes.push_back(processedMesh);
    }
    for (unsigned int i = 0; i < node->mNumChildren; ++i)
        importNode(node->mChildren[i], scene);
}

Mesh Model::importMesh(const aiMesh* mesh, const aiScene* scene)
{
    const aiMaterial* material = scene->mMaterials[mesh->mMaterialIndex];
    std::vector<Texture> textures = loadMaterialTextures(material, aiTextureType_DIFFUSE, "texture_diffuse");
    std::vector<Texture> specularMaps =
        loadMaterialTextures(material, aiTextureType_SPECULAR, "texture_specular");
    std::vector<Texture> ambientMaps =
        loadMaterialTextures(material, aiTextureType_AMBIENT, "texture_ambient");
    textures.insert(textures.end(), specularMaps.begin(), specularMaps.end());
    textures.insert(textures.end(), ambientMaps.begin(), ambientMaps.end());

    Color color;
    color.diffuse = materialColor(material, AI_MATKEY_COLOR_DIFFUSE);
    color.specular = materialColor(material, AI_MATKEY_COLOR_SPECULAR);
    color.ambient = materialColor(material, AI_MATKEY_COLOR_AMBIENT);

    const bool hasNormals = mesh->HasNormals();
    if (!hasNormals)
        std::cerr << "Model " << sourcePath << ": a mesh has no normals, using zero normals" << std::endl;

    std::vector<Vertex> vertices;
    vertices.reserve(mesh->mNumVertices);
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        Vertex vertex;
        vertex.position = toVec3(mesh->mVertices[i]);
        growBoundingBox(vertex.position);
        if (hasNormals)
            vertex.normal = toVec3(mesh->mNormals[i]);
        if (mesh->mTextureCoords[0] != nullptr)
            vertex.texCoords = glm::vec2(mesh->mTextureCoords[0][i].x, mesh->mTextureCoords[0][i].y);
        vertices.push_back(vertex);
    }

    std::vector<unsigned int> indices;
    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        indices.insert(indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
    }

    return Mesh(std::move(vertices), std::move(indices), std::move(textures), color);
}

// The box starts at zero for every load, so it always contains the model's origin.
void Model::growBoundingBox(const glm::vec3& position)
{
    if (boundingBox.minX > position.x)
        boundingBox.setMinX(position.x);
    if (boundingBox.minY > position.y)
        boundingBox.setMinY(position.y);
    if (boundingBox.minZ > position.z)
        boundingBox.setMinZ(position.z);
    if (position.x > boundingBox.maxX)
        boundingBox.setMaxX(position.x);
    if (position.y > boundingBox.maxY)
        boundingBox.setMaxY(position.y);
    if (position.z > boundingBox.maxZ)
        boundingBox.setMaxZ(position.z);
}

// The cache key is the file name alone: a file named under a second texture type reuses the
// record (and type) of its first load.
std::vector<Texture> Model::loadMaterialTextures(const aiMaterial* material, aiTextureType type,
                                                 std::string typeName)
{
    std::vector<Texture> result;
    for (unsigned int i = 0; i < aiGetMaterialTextureCount(material, type); ++i) {
        aiString str;
        aiGetMaterialTexture(material, type, i, &str);
        const auto cached = std::find_if(loadedTextures.begin(), loadedTextures.end(), [&](const Texture& t) {
            return std::strcmp(t.path.C_Str(), str.C_Str()) == 0;
        });
        if (cached != loadedTextures.end()) {
            result.push_back(*cached);
            continue;
        }
        Texture texture;
        texture.id = loadModelTexture(str.C_Str(), directory);
        texture.type = typeName;
        texture.path = str;
        result.push_back(texture);
        loadedTextures.push_back(texture);
    }
    return result;
}

void Model::Draw(Shader shader) const
{
    for (const Mesh& mesh : meshes)
        mesh.Draw(shader);
}

void Model::drawBoundingBox(Shader shader, bool fill) { boundingBox.Draw(shader, fill, modelMatrix); }

void Model::releaseBuffers()
{
    for (Mesh& mesh : meshes)
        mesh.releaseBuffers();
}

glm::mat4 Model::getModelMatrix() const { return modelMatrix; }
void Model::setModelMatrix(glm::mat4 matrix) { modelMatrix = matrix; }
std::string Model::getName() const { return name; }
void Model::setName(std::string newName) { name = std::move(newName); }
float Model::getRadius() const { return radius; }
void Model::setRadius(float newRadius) { radius = newRadius; }
glm::mat4 Model::getStartMatrix() const { return startMatrix; }
void Model::setStartMatrix(glm::mat4 matrix) { startMatrix = matrix; }
BoundingBox Model::getBoundingBox() const { return boundingBox; }
const std::vector<Mesh>& Model::getMeshes() const { return meshes; }
