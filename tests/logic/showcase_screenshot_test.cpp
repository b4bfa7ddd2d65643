// Screenshot files without OpenGL: where they go, their names, their pixels, that no file is
// ever replaced, and the one line a folder that cannot be written gives.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/image_file.h"
#include "showcase/screenshot.h"

namespace fs = std::filesystem;

namespace {

// This returns an empty folder under the temp directory, named by process id so concurrent runs
// stay apart. Anything left there by an earlier run with the same id is removed first.
fs::path freshFolder(const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / ("velmora-shots-" + std::to_string(::getpid())) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A fixed local time keeps the expected file names exact. tm_year counts from 1900 and tm_mon from
// 0, as std::tm requires.
std::tm sampleTime()
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 4;  // May
    t.tm_mday = 4;
    t.tm_hour = 21;
    t.tm_min = 7;
    t.tm_sec = 9;
    return t;
}

// A picture whose every pixel differs from its neighbours, so a flipped or shifted file shows.
std::vector<unsigned char> patterned(int width, int height)
{
    // Each byte is (i*7 + i/3601) % 251. Neighbouring bytes differ by 7, or by 8 where i/3601
    // steps up, and neither is a multiple of 251, so no two adjacent bytes are equal. One
    // 1200-pixel row is 3600 bytes, so the byte below differs by 25200 or 25201 mod 251, which is
    // 100 or 101, and a vertical flip shows too.
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<unsigned char>((i * 7 + i / 3601) % 251);
    return rgb;
}

// This reads the whole file as bytes; a missing file yields an empty string.
std::string fileText(const fs::path& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ScreenshotFolder, PicturesFolderThenHomePicturesThenWhereTheGameStarted)
{
    const fs::path homeWithPictures = freshFolder("home-a");
    fs::create_directories(homeWithPictures / "Pictures");
    const fs::path homeWithout = freshFolder("home-b");
    const std::string pictures = (freshFolder("xdg") / "Pictures").string();
    struct Case {
        const char* name;
        const char* picturesFolder;
        std::string home;
        std::string expected;
    };
    // The order of preference is the pictures folder if it is non-empty, then the home folder's
    // Pictures if it exists, then the start folder. Only the Pictures branches add the game's own
    // subfolder; the fallback is the start folder itself.
    const Case cases[] = {
        {"the pictures folder when set", pictures.c_str(), homeWithPictures.string(), pictures + "/Velmora"},
        {"set to nothing counts as unset", "", homeWithPictures.string(),
         (homeWithPictures / "Pictures" / "Velmora").string()},
        {"home's Pictures when it exists", nullptr, homeWithPictures.string(),
         (homeWithPictures / "Pictures" / "Velmora").string()},
        {"no Pictures at home: where the game started", nullptr, homeWithout.string(), "/srv/started-here"},
        {"no home at all", nullptr, "", "/srv/started-here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The no-home case passes an empty string, not a null pointer, so an empty home must be
        // treated like a missing one.
        EXPECT_EQ(screenshotFolder(c.picturesFolder, c.home.c_str(), "/srv/started-here"), c.expected);
    }
    // A relative pictures folder is taken from where the game started: the console line names
    // the full path.
    EXPECT_EQ(screenshotFolder("shots", nullptr, "/srv/started-here"), "/srv/started-here/shots/Velmora");
    // parent_path of the pictures folder is the xdg folder, so all three scratch trees are
    // removed.
    for (const fs::path& made : {homeWithPictures, homeWithout, fs::path(pictures).parent_path()})
        fs::remove_all(made);
}

TEST(ScreenshotFile, NamedForItsSecondAndCountedWithinIt)
{
    // Counter 1 gets no suffix; from 2 up, "-N" goes between the time and ".png".
    const std::pair<int, const char*> cases[] = {
        {1, "Velmora-2026-05-04_21-07-09.png"},
        {2, "Velmora-2026-05-04_21-07-09-2.png"},
        {12, "Velmora-2026-05-04_21-07-09-12.png"},
    };
    for (const auto& [counter, name] : cases)
        EXPECT_EQ(screenshotFileName(sampleTime(), counter), name);
}

TEST(ScreenshotFile, HoldsThePixelsAndNeverReplacesAFile)
{
    // The game's subfolder does not exist yet, so this also checks that writeScreenshot creates
    // it.
    const fs::path folder = freshFolder("write") / "Velmora";  // made by the write
    const std::vector<unsigned char> rgb = patterned(1200, 800);
    const ScreenshotResult first = writeScreenshot(rgb, 1200, 800, folder.string(), sampleTime());
    ASSERT_TRUE(first.saved) << first.message;
    EXPECT_EQ(first.path, (folder / "Velmora-2026-05-04_21-07-09.png").string());
    EXPECT_EQ(first.message, "Screenshot saved: " + first.path);

    // The file is read back with the game's own decoder; a failed decode leaves pixels null, and
    // the ASSERT stops the test before it is read.
    const DecodedImage image = decodeImageFile(first.path, 0, 4096);
    ASSERT_TRUE(image.pixels) << "not a PNG the game's own decoder reads";
    EXPECT_EQ(image.width, 1200);
    EXPECT_EQ(image.height, 800);
    ASSERT_EQ(image.channels, 3);
    // A byte-for-byte match against the patterned source proves the rows were neither flipped nor
    // shifted and no channel was swapped.
    EXPECT_TRUE(std::equal(rgb.begin(), rgb.end(), image.pixels.get())) << "the file's pixels are not the picture";

    // Two more in the same second; a stranger's file with the next name is left as it is.
    std::ofstream(folder / "Velmora-2026-05-04_21-07-09-2.png") << "not ours";
    // The -2 name is already taken by the planted file, so the counter skips it: the second write
    // lands on -3 and the third on -4.
    const ScreenshotResult second = writeScreenshot(rgb, 1200, 800, folder.string(), sampleTime());
    const ScreenshotResult third = writeScreenshot(rgb, 1200, 800, folder.string(), sampleTime());
    EXPECT_EQ(second.path, (folder / "Velmora-2026-05-04_21-07-09-3.png").string());
    EXPECT_EQ(third.path, (folder / "Velmora-2026-05-04_21-07-09-4.png").string());
    EXPECT_EQ(fileText(folder / "Velmora-2026-05-04_21-07-09-2.png"), "not ours");
    // The same pixels through the same encoder should give the same size, so a short or truncated
    // later write would show here.
    EXPECT_EQ(fs::file_size(first.path), fs::file_size(third.path));
    // Removing the parent takes away the whole scratch tree, including the planted file.
    fs::remove_all(folder.parent_path());
}

TEST(ScreenshotFile, AFolderThatCannotBeWrittenGivesOneLineAndNoFile)
{
    const fs::path base = freshFolder("refused");
    // A plain file in the folder's place makes creating the folder fail.
    std::ofstream(base / "Velmora") << "a file where the folder should be";
    const fs::path readOnly = base / "read-only";
    fs::create_directories(readOnly / "Velmora");
    ::chmod((readOnly / "Velmora").c_str(), 0555);
    struct Case {
        const char* name;
        std::string folder;
        const char* what;
    };
    std::vector<Case> cases = {
        {"a file in the folder's place", (base / "Velmora").string(), "cannot create the folder"},
        {"a folder on a read-only file system", "/proc/velmora-shots", "cannot create the folder"},
    };
    if (::geteuid() != 0)  // the superuser writes into read-only folders
        cases.push_back({"a read-only folder", (readOnly / "Velmora").string(), "cannot write"});
    const std::vector<unsigned char> rgb = patterned(1200, 800);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenshotResult result = writeScreenshot(rgb, 1200, 800, c.folder, sampleTime());
        EXPECT_FALSE(result.saved);
        EXPECT_TRUE(result.path.empty());
        // rfind with position 0 is a starts-with test: the message must begin with the fixed
        // prefix, then the reason, then the folder.
        EXPECT_EQ(result.message.rfind(std::string("Screenshot not saved: ") + c.what + " " + c.folder, 0), 0u)
            << result.message;
        EXPECT_EQ(result.message.find('\n'), std::string::npos) << "one line";
        // A refused write must leave no partial file under the first name.
        EXPECT_FALSE(fs::exists(fs::path(c.folder) / screenshotFileName(sampleTime(), 1)));
    }
    ::chmod((readOnly / "Velmora").c_str(), 0755);
    fs::remove_all(base);
}

} // namespace
