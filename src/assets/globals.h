// The state the asset loaders keep for the whole run.
#pragma once

#include <map>
#include <set>
#include <string>

// Every material image loaded this run, by the path it was read from: however many models name
// a file, it is decoded and uploaded once.
extern std::map<std::string, unsigned int> modelTextureNames;
// The lines about faulty model files said so far: the ten hearts share one file, and what is
// wrong with it is said once a run, not once a heart.
extern std::set<std::string> modelLinesSaid;
