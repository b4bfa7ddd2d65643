// Finding the data, so the game starts from any working directory: from the build folder, from
// an installed copy, or with a double click in a file manager.
#include "platform/data_folder.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "state/platform.h"

namespace fs = std::filesystem;

namespace {

// Uses the error_code overload, so a missing or unreadable path counts as no folder instead of
// throwing.
bool isFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

} // namespace

std::string executableFolder()
{
    std::error_code error;
    // On Linux this link names the running executable; where it cannot be read, error is set and
    // "" comes back, which dataFolderCandidates takes as no executable folder.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

std::vector<std::string> dataFolderCandidates(const std::string& executableFolder)
{
    std::vector<std::string> candidates;
    std::error_code error;
    candidates.push_back(fs::current_path(error).string());
    if (!executableFolder.empty()) {
        candidates.push_back(executableFolder);
        // For an executable /opt/x/games/velmora, the folder is /opt/x/games, this is /opt/x, and
        // the next candidate is /opt/x/share/games/velmora.
        const fs::path above = fs::path(executableFolder).parent_path();
        candidates.push_back(above.string());
        // An install moved elsewhere: PREFIX/games/velmora beside PREFIX/share/games/velmora.
        candidates.push_back((above / "share" / "games" / "velmora").string());
    }
    candidates.push_back(VELMORA_INSTALLED_DATA);
#ifdef VELMORA_SOURCE_TREE
    candidates.push_back(VELMORA_SOURCE_TREE);  // a build run from outside its tree
#endif
    return candidates;
}

bool holdsGameData(const std::string& folder)
{
    return isFolder(fs::path(folder) / "Shader") && isFolder(fs::path(folder) / "Persistence");
}

bool enterDataFolder()
{
    std::error_code here;
    // Recorded before any change of directory, so it keeps where the player started the game.
    startFolder = fs::current_path(here).string();
    // Either folder is enough to keep the working directory, while a candidate needs both.
    if (isFolder("Shader") || isFolder("Persistence")) {
        std::error_code error;
        dataFolder = fs::current_path(error).string();
        return true;
    }
    const std::vector<std::string> candidates = dataFolderCandidates(executableFolder());
    for (const std::string& folder : candidates) {
        std::error_code error;
        // Candidates are tried in order; one holding the data that cannot be entered is passed
        // over for the next.
        if (holdsGameData(folder)) {
            fs::current_path(folder, error);
            if (!error) {
                dataFolder = folder;
                return true;
            }
        }
    }
    // Reached only when no candidate could be entered, so the message names every place tried, in
    // order.
    std::cerr << "Velmora cannot find its data (the folders Shader and Persistence); it looked in:";
    for (const std::string& folder : candidates)
        std::cerr << " " << folder;
    std::cerr << std::endl;
    return false;
}
