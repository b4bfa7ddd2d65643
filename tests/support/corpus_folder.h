// Where a corpus test finds the files its corpus tool wrote. CTest names the folder in the
// environment rather than the build in the program, so the test programs hold no path of the
// build tree and compile to the same objects in every clone (ccache then finds them).
#pragma once

#include <cstdlib>
#include <string>

// The folder in the environment variable, or "" when it is unset: the test then finds no cases
// and fails, naming the variable.
inline std::string corpusFolder(const char* variable)
{
    const char* folder = std::getenv(variable);
    return folder != nullptr ? folder : "";
}
