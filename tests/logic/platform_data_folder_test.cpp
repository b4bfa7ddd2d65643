// Where the game finds its data: the folders it tries and the one it settles in.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "state/platform.h"

namespace {

TEST(DataFolder, LooksBesideTheGameInItsInstallAndInItsSourceTree)
{
    namespace fs = std::filesystem;
    const std::vector<std::string> candidates = dataFolderCandidates("/opt/velmora/games");
    ASSERT_GE(candidates.size(), 5u);
    EXPECT_EQ(candidates[0], fs::current_path().string());
    EXPECT_EQ(candidates[1], "/opt/velmora/games");
    EXPECT_EQ(candidates[2], "/opt/velmora");
    EXPECT_EQ(candidates[3], "/opt/velmora/share/games/velmora");

    // The tests run from the source tree, which holds the data; an empty folder does not.
    EXPECT_TRUE(holdsGameData(fs::current_path().string()));
    EXPECT_TRUE(holdsGameData(candidates.back()));
    const fs::path empty = fs::temp_directory_path() / ("velmora-no-data-" + std::to_string(::getpid()));
    fs::create_directories(empty / "Shader");
    EXPECT_FALSE(holdsGameData(empty.string())) << "Shader alone is not the data";
    fs::remove_all(empty);
}

TEST(DataFolder, AWorkingDirectoryHoldingTheDataIsKeptAndRemembered)
{
    // The tests run from the source tree: the game stays there and says so in its exit report.
    const std::string before = std::filesystem::current_path().string();
    dataFolder.clear();
    ASSERT_TRUE(enterDataFolder());
    EXPECT_EQ(std::filesystem::current_path().string(), before);
    EXPECT_EQ(dataFolder, before);
}

} // namespace
