// Where the game's data is: Shader/ and Persistence/, which every file path reads relative to
// the working directory.
#pragma once

#include <string>
#include <vector>

// The folder of the running executable, or "" when the system does not say.
std::string executableFolder();
// The folders that may hold the data, in the order they are tried: the working directory,
// the executable's folder, the one above it and its share/games/velmora, the installed data
// folder, and the source tree in a build that may look there (a packaged game never does).
std::vector<std::string> dataFolderCandidates(const std::string& executableFolder);
// True when folder holds both Shader/ and Persistence/.
bool holdsGameData(const std::string& folder);
// Makes the first candidate holding the data the working directory. A working directory that
// holds either folder is kept as it is (its own files are the player's). Otherwise prints one
// message naming every place it looked and returns false.
// The working directory it started from is kept in startFolder.
bool enterDataFolder();
