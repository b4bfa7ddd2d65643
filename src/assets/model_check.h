// The check every model file passes before the importer sees it. The game draws triangle meshes
// from a plain subset of the OBJ format and its MTL material libraries; anything outside that
// subset is refused with the file, the line and the reason, because the importer has crashed,
// hung or exhausted memory on such constructs (line and point elements, material statements
// before any material, other formats recognised by content).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// Limits of the subset: far above what the game's own models use, far below what would strain it.
constexpr std::size_t maxModelFileBytes = 8 * 1024 * 1024;
constexpr std::size_t maxMaterialFileBytes = 1024 * 1024;
constexpr std::size_t maxLineBytes = 1024;
constexpr int maxFaceCorners = 64;         // polygons are split into triangles at import
constexpr int maxMeshStatements = 256;     // o, g and usemtl lines, each of which may start a mesh
constexpr int maxMaterials = 256;
// The triangles a model may expand to once its polygons are split: the planet, the game's
// largest model, has about 5,000; a file of the size limit could otherwise make millions.
constexpr long long maxModelTriangles = 200000;

struct ModelFileCheck {
    // Empty when the files may be imported; otherwise the file, the line and the reason.
    std::string refusal;
    // The model file itself could not be opened (most often: it is not there).
    bool unopenable = false;
    // Things that import but are wrong, each a line about one file ("Model <file>: ...").
    std::vector<std::string> notes;
    // Every file the check read and passed, by the path the importer will ask for: the importer
    // is given exactly these bytes and nothing else.
    std::map<std::string, std::string> files;
};

// Reads and checks the model file at path and the material libraries it names (looked up
// beside it, as the importer does).
ModelFileCheck checkModelFiles(const std::string& path);
// The same for the model file's bytes already in memory; libraries are still read from disk.
ModelFileCheck checkModelText(const std::string& path, const std::string& bytes);
// True when a file name a model or material gives has a ".." part: it would lead out of the
// data folder (absolute names are kept inside it by being put after the model's folder).
bool leavesDataFolder(const std::string& name);
