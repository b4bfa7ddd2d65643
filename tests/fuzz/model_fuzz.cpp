// Model files as the game reads them: the check of the OBJ subset first, then, for what it
// passes, Assimp's import from memory with the game's flags. Any bytes must be refused by the
// check or import without reading or writing outside memory.
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/model_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Material libraries are looked up beside this name, in a folder that does not exist.
    const std::string path = "fuzz-model-folder/Heart.obj";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ModelFileCheck check = checkModelText(path, bytes);
    if (!check.refusal.empty())
        return 0;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(),
                                                       aiProcess_Triangulate | aiProcess_FlipUVs, "obj");
    if (scene == nullptr)
        return 0;
    // What the game then reads of every mesh: faces within the vertex list.
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned int f = 0; f < mesh->mNumFaces; ++f)
            for (unsigned int i = 0; i < mesh->mFaces[f].mNumIndices; ++i)
                if (mesh->mFaces[f].mIndices[i] >= mesh->mNumVertices)
                    __builtin_trap();
    }
    return 0;
}
