// The asset loaders' run-wide state.
#include "assets/globals.h"

std::map<std::string, unsigned int> modelTextureNames;
std::set<std::string> modelLinesSaid;
