// Models imported through Assimp: the node walk into meshes, material colours and textures,
// and the model-space box and radius gathered from the vertices.
#include "assets/model.h"

#include <assimp/IOSystem.hpp>
#include <assimp/Importer.hpp>
#include <assimp/MemoryIOWrapper.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <cmath>
#include <cstring>
#include <iostream>
#include <utility>

#include "assets/data_file.h"
#include "assets/globals.h"
#include "assets/model_check.h"
#include "assets/texture.h"

namespace {

// No model of the game reaches further than this from its origin; the camera's far plane is
// a tenth of it. A planet of 1e38 would put every placement and the player out of reach.
constexpr float maxModelCoordinate = 1000.0f;

// The importer reads only the files the check passed, and exactly the bytes it checked. For a
// file of another format (named for it) every file is read on demand, regular files only and
// within the size limit of a model file.
class ModelFiles : public Assimp::IOSystem {
public:
    ModelFiles(std::map<std::string, std::string> passed, bool passedCheck)
        : files(std::move(passed)), checked(passedCheck)
    {
    }

    bool Exists(const char* file) const override
    {
        return files.count(file) != 0 || (!checked && regularFileProblem(file).empty());
    }
    char getOsSeparator() const override { return '/'; }

    Assimp::IOStream* Open(const char* file, const char* mode) override
    {
        if (mode == nullptr || mode[0] != 'r')
            return nullptr;
        auto found = files.find(file);
        if (found == files.end() && !checked) {
            DataFile read = readDataFile(file, maxModelFileBytes);
            if (!read.failure.empty())
                return nullptr;
            found = files.emplace(file, std::move(read.bytes)).first;
        }
        if (found == files.end())
            return nullptr;
        const std::string& bytes = found->second;
        return new Assimp::MemoryIOStream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }

    void Close(Assimp::IOStream* stream) override { delete stream; }

private:
    std::map<std::string, std::string> files;
    bool checked;
};

std::string extensionOf(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string extension = path.substr(dot);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// The game's models are OBJ files. A name that ends in another format's extension is read by
// that format's reader; any other name ("cube.txt") is OBJ, whatever its content.
bool namedForAnotherFormat(const std::string& path, const Assimp::Importer& importer)
{
    const std::string extension = extensionOf(path);
    return !extension.empty() && extension != ".obj" && importer.IsExtensionSupported(extension);
}

// The name the importer is given: it picks its reader by the name's ending before it looks at
// the content, so a name ending in ".obj" keeps every other format's reader away ("cube.txt"
// could otherwise be read as PLY, OFF, AC3D or ASE, whose readers crash on crafted files).
std::string objName(const std::string& path)
{
    return extensionOf(path) == ".obj" ? path : path + ".obj";
}

bool finite(const aiVector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Black when the material has no such colour.
glm::vec3 materialColor(const aiMaterial* material, const char* key, unsigned int type, unsigned int index)
{
    aiColor4D color;
    if (aiGetMaterialColor(material, key, type, index, &color) != AI_SUCCESS)
        return glm::vec3(0.0f);
    return glm::vec3(color.r, color.g, color.b);
}

glm::vec3 toVec3(const aiVector3D& v) { return glm::vec3(v.x, v.y, v.z); }

void forgetGlErrors()
{
    while (glGetError() != GL_NO_ERROR) {
    }
}

bool allPositionsFinite(const aiScene* scene)
{
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
            if (!finite(mesh->mVertices[i]))
                return false;
        }
    }
    return true;
}

bool allPositionsWithinReach(const aiScene* scene)
{
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
            const aiVector3D& p = mesh->mVertices[i];
            if (std::fabs(p.x) > maxModelCoordinate || std::fabs(p.y) > maxModelCoordinate ||
                std::fabs(p.z) > maxModelCoordinate)
                return false;
        }
    }
    return true;
}

// The message for a file the check refused, and the game goes on as for a missing model.
void reportRefusal(const std::string& refusal)
{
    if (!modelLinesSaid.insert(refusal).second)
        return;
    std::cerr << "Error Assimp: the file was refused before import" << std::endl;
    std::cerr << "Model file refused: " << refusal << std::endl;
}

void sayOnce(const std::string& line)
{
    if (modelLinesSaid.insert(line).second)
        std::cerr << line << std::endl;
}

} // namespace

Model::Model(std::string path) { load(std::move(path)); }

Model loadModelOnce(const std::string& path)
{
    const auto found = modelsLoaded.find(path);
    if (found != modelsLoaded.end())
        return found->second;
    return modelsLoaded.emplace(path, Model(path)).first->second;
}

void Model::load(std::string path)
{
    Assimp::Importer importer;
    const aiScene* scene = nullptr;
    if (namedForAnotherFormat(path, importer)) {
        importer.SetIOHandler(new ModelFiles({}, false));
        scene = importer.ReadFile(path, aiProcess_Triangulate | aiProcess_FlipUVs);
    } else {
        ModelFileCheck check = checkModelFiles(path);
        for (const std::string& note : check.notes)
            sayOnce(note);
        // A file that is simply not there is the importer's to report, in its own words.
        if (!check.refusal.empty() && !check.unopenable) {
            reportRefusal(check.refusal);
            return;
        }
        std::string importName = path;
        if (!check.unopenable) {
            importName = objName(path);
            std::string bytes = std::move(check.files[path]);
            check.files.erase(path);
            check.files[importName] = std::move(bytes);
        }
        importer.SetIOHandler(new ModelFiles(std::move(check.files), true));
        scene = importer.ReadFile(importName, aiProcess_Triangulate | aiProcess_FlipUVs);
    }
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
    if (!allPositionsWithinReach(scene)) {
        std::cerr << "Model " << path << ": a vertex position lies more than " << maxModelCoordinate
                  << " units from the origin; the model is not loaded" << std::endl;
        return;
    }

    sourcePath = path;
    boundingBox = BoundingBox();
    directory = path.substr(0, path.find_last_of('/'));
    importNode(scene->mRootNode, scene);
    boundingBox.update();
    radius = glm::length(boundingBox.getMax() - boundingBox.getCenter());
    reportImportProblems();
}

// Each kind of fault is said once for the file, however many meshes or vertices show it.
void Model::reportImportProblems()
{
    const std::string model = "Model " + sourcePath + ": ";
    if (meshes.empty())
        sayOnce(model + "the file holds no meshes; nothing of it is drawn");
    if (importFaults.meshesWithoutNormals > 0)
        sayOnce(model + (importFaults.meshesWithoutNormals == 1
                             ? std::string("a mesh has no normals")
                             : std::to_string(importFaults.meshesWithoutNormals) + " meshes have no normals") +
                ", using zero normals");
    if (importFaults.nonFiniteNormals)
        sayOnce(model + "a normal is not a finite number; it is read as zero");
    if (importFaults.nonFiniteColors)
        sayOnce(model + "a material colour is not a finite number; it is read as black");
    if (importFaults.failedUpload != 0)
        sayOnce(model + "the GPU refused a mesh (OpenGL error " + std::to_string(importFaults.failedUpload) +
                "); it is not drawn");
    importFaults = ImportFaults();
}

// Depth first, a node's own meshes before its children's; node transforms are ignored.
void Model::importNode(const aiNode* node, const aiScene* scene)
{
    for (unsigned int i = 0; i < node->mNumMeshes; ++i) {
        const GLenum failedBefore = importFaults.failedUpload;
        Mesh processedMesh = importMesh(scene->mMeshes[node->mMeshes[i]], scene);
        // A mesh the GPU could not take has no storage to draw from.
        if (importFaults.failedUpload != failedBefore) {
            processedMesh.releaseBuffers();
            continue;
        }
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
    color.diffuse = finiteColor(materialColor(material, AI_MATKEY_COLOR_DIFFUSE));
    color.specular = finiteColor(materialColor(material, AI_MATKEY_COLOR_SPECULAR));
    color.ambient = finiteColor(materialColor(material, AI_MATKEY_COLOR_AMBIENT));

    const bool hasNormals = mesh->HasNormals();
    if (!hasNormals)
        ++importFaults.meshesWithoutNormals;

    std::vector<Vertex> vertices;
    vertices.reserve(mesh->mNumVertices);
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        Vertex vertex;
        vertex.position = toVec3(mesh->mVertices[i]);
        growBoundingBox(vertex.position);
        if (hasNormals)
            vertex.normal = finiteNormal(mesh->mNormals[i]);
        if (mesh->mTextureCoords[0] != nullptr)
            vertex.texCoords = glm::vec2(mesh->mTextureCoords[0][i].x, mesh->mTextureCoords[0][i].y);
        vertices.push_back(vertex);
    }

    std::vector<unsigned int> indices;
    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        indices.insert(indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
    }

    forgetGlErrors();
    Mesh uploaded(std::move(vertices), std::move(indices), std::move(textures), color);
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR && importFaults.failedUpload == 0)
        importFaults.failedUpload = error;
    return uploaded;
}

// A NaN channel would turn every lit pixel of the mesh NaN; black at least shows the shape.
glm::vec3 Model::finiteColor(glm::vec3 color)
{
    for (int c = 0; c < 3; ++c) {
        if (!std::isfinite(color[c])) {
            color[c] = 0.0f;
            importFaults.nonFiniteColors = true;
        }
    }
    return color;
}

glm::vec3 Model::finiteNormal(const aiVector3D& normal)
{
    if (finite(normal))
        return toVec3(normal);
    importFaults.nonFiniteNormals = true;
    return glm::vec3(0.0f);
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
        texture.id = loadModelTextureOnce(str.C_Str(), directory);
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
