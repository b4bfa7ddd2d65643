// State of the game's place on the machine: where its data was found. The window and the frame
// live in the application core; this room only answers to the operating system around them.
#pragma once

#include <string>

extern std::string dataFolder;  // the folder holding Shader/ and Persistence/, the working directory from start-up on
