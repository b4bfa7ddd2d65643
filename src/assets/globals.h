// The state the asset loaders keep for the whole run.
#pragma once

#include <map>
#include <string>

// Every material image loaded this run, by the path it was read from: however many models name
// a file, it is decoded and uploaded once.
extern std::map<std::string, unsigned int> modelTextureNames;
