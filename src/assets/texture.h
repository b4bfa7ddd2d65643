// Image files turned into mipmapped OpenGL 2D textures through the game's own decoder.
#pragma once

#include <string>

// All the textures of a run together, as decoded and mipmapped: the game's own are well under a
// megabyte; a material library naming dozens of large images could otherwise take gigabytes.
constexpr long long textureMemoryBudget = 128LL * 1024 * 1024;

// The game's stand-alone textures (the crate); the texture stays bound. Returns a name even
// when the image could not be read (the message says so).
unsigned int loadTexture(const char* path);

// A texture named by a model's material, looked up as directory + "/" + path, always RGB. A
// name with a ".." part is refused: it would lead out of the data folder.
unsigned int loadModelTexture(const char* path, std::string directory);

// The same, but each file is read once a run: later calls for the same directory and name,
// from any model, get the texture of the first (also when that one failed, so a bad file is
// reported once).
unsigned int loadModelTextureOnce(const char* path, const std::string& directory);
