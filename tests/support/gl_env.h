// Helpers for the OpenGL tests: the shared hidden window and small readers of GL state.
#pragma once

#include <GL/glew.h>
#include <string>

// Writes text to path (creating parent directories), for fixtures the tests make themselves.
void writeFile(const std::string& path, const std::string& text);
// A fresh empty directory under the system's temporary folder, unique to this process.
std::string scratchDirectory(const std::string& name);
GLint currentInt(GLenum parameter);
