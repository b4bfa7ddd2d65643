// Reading the game's data files whole, safely: only regular files, and only up to a size a file
// of its kind can sensibly have, so a link to a device or a named pipe neither hangs nor fills
// memory.
#pragma once

#include <cstddef>
#include <string>

// The whole file, or, when `failure` is not empty, why it was not read ("is not a regular
// file", ...), worded to follow the file's name in a message.
struct DataFile {
    std::string bytes;
    std::string failure;
    bool opened = false;  // false: the file is not there or not ours to open
};

constexpr std::size_t mebibyte = 1024 * 1024;

// Opens without blocking (a named pipe must not stall the game), then reads at most maxBytes.
DataFile readDataFile(const std::string& path, std::size_t maxBytes);
// The same test without reading: empty when path names a regular file, else why not.
std::string regularFileProblem(const std::string& path);
