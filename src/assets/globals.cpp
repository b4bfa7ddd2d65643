// The asset loaders' run-wide state.
#include "assets/globals.h"

// Not cleared by releaseScene, unlike modelsLoaded, so these texture names outlive a scene
// release.
std::map<std::string, unsigned int> modelTextureNames;
std::set<std::string> modelLinesSaid;
std::map<std::string, Model> modelsLoaded;
long long textureBytesLoaded = 0;
std::map<unsigned int, std::string> programSources;
