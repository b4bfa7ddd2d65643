// The command line: --help and --version answer without a window, --mute starts silent, and
// anything else is refused before the window system is touched.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The version of this build, as the project declares it ("1.2.3").
std::string gameVersion();

// Reads the arguments after the program's name. Returns nothing when the game is to start, or
// the exit status when it has already answered: 0 after --help or --version (written to out),
// 2 after an unknown option or argument (what was wrong and a hint to --help, written to err).
// --mute sets startMuted.
std::optional<int> handleCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                     std::ostream& err);
