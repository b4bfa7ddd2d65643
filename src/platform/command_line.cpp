// The command line: --help and --version answer without a window, --mute starts silent, and
// anything else is refused before the window system is touched.
#include "platform/command_line.h"

#include <algorithm>

#include "platform/data_folder.h"
#include "state/platform.h"

namespace {

constexpr int usageError = 2;  // the exit status of a command line the game does not understand

void printHelp(std::ostream& out)
{
    out << "Velmora " << gameVersion() << ": turn a tiny planet under your feet and collect its\n"
        << "10 hearts and 10 diamonds; also a showcase of real-time rendering (shadows, night\n"
        << "lights with bloom, wireframe, a free world camera).\n"
        << "\n"
        << "Usage: velmora [--mute]\n"
        << "       velmora --help | --version\n"
        << "\n"
        << "Options:\n"
        << "  --mute     start with the sound off (M turns it on)\n"
        << "  --help     show this text and exit\n"
        << "  --version  print the version and exit\n"
        << "\n"
        << "Data: the folders Shader and Persistence, from the first of these that holds them:\n";
    std::vector<std::string> listed;
    for (const std::string& folder : dataFolderCandidates(executableFolder())) {
        if (std::find(listed.begin(), listed.end(), folder) == listed.end()) {
            listed.push_back(folder);
            out << "  " << folder << "\n";
        }
    }
    out << "\n"
        << "Keys: press H in the game to see every key (F1 prints them on the console).\n"
        << "Screenshots (F12) go to $XDG_PICTURES_DIR/Velmora, else ~/Pictures/Velmora,\n"
        << "else the working directory.\n";
    out.flush();
}

int refuse(const std::string& what, std::ostream& err)
{
    err << "velmora: " << what << "\n"
        << "Try 'velmora --help' for the options." << std::endl;
    return usageError;
}

} // namespace

std::string gameVersion() { return VELMORA_VERSION; }

// Every argument is checked before any is acted on, so a bad one is never half obeyed.
std::optional<int> handleCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                     std::ostream& err)
{
    std::optional<std::string> answer;
    bool mute = false;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h" || argument == "--version") {
            if (!answer)
                answer = argument;
        } else if (argument == "--mute") {
            mute = true;
        } else if (!argument.empty() && argument[0] == '-') {
            return refuse("unknown option '" + argument + "'", err);
        } else {
            return refuse("unexpected argument '" + argument + "' (the game takes no file)", err);
        }
    }
    if (answer == std::string("--version")) {
        out << "Velmora " << gameVersion() << std::endl;
        return 0;
    }
    if (answer) {
        printHelp(out);
        return 0;
    }
    startMuted = mute;
    return std::nullopt;
}
