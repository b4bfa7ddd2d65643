// The state the asset loaders keep for the whole run.
#pragma once

#include <map>
#include <set>
#include <string>

#include "assets/model.h"

// Every material image loaded this run, by the path it was read from: however many models name
// a file, it is decoded and uploaded once.
extern std::map<std::string, unsigned int> modelTextureNames;
// The lines about faulty model files said so far: the ten hearts share one file, and what is
// wrong with it is said once a run, not once a heart.
extern std::set<std::string> modelLinesSaid;
// The bytes of every texture image uploaded this run, mipmaps included, held against the
// game's total texture budget.
extern long long textureBytesLoaded;
// The source files of every shader program built this run, by program name, for the line
// that names the programs of a slow frame.
extern std::map<unsigned int, std::string> programSources;
// Every model file imported this run, by path: the ten hearts (and every burst copy) share
// one import of Heart.obj, read, checked and uploaded once. Copies share its GPU buffers.
extern std::map<std::string, Model> modelsLoaded;
