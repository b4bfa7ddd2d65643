// Screenshots: read back on the frame's thread, encoded and written on a thread of their own.
#include "showcase/screenshot.h"

#include <GL/glew.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <GLFW/glfw3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "input/key_latch.h"
#include "state/platform.h"
#include "state/showcase.h"
#include "showcase/png_file.h"
#include "text/notices.h"
#include "state/screen.h"

namespace fs = std::filesystem;

namespace {

constexpr int mostShotsASecond = 999;
constexpr double noticeSeconds = 2.5;
// Bottom centre, where the sound notice stands too: the later of the two stacks above the other.
const NoticeStyle savedStyle{60.0f, 0.45f, glm::vec3(0.6f, 1.0f, 0.6f), NoticeEdge::bottom, false};
const NoticeStyle failedStyle{60.0f, 0.45f, glm::vec3(1.0f, 0.45f, 0.4f), NoticeEdge::bottom, false};

bool isSet(const char* variable) { return variable != nullptr && variable[0] != '\0'; }

ScreenshotResult failure(const std::string& what, const std::string& path, int error)
{
    ScreenshotResult result;
    result.message = "Screenshot not saved: cannot " + what + " " + path + " (" + std::strerror(error) + ")";
    return result;
}

// Opens path for writing only if no file has that name yet ("x": the check and the creation
// are one step, so two shots of the same second can never share a file).
std::FILE* createNew(const fs::path& path) { return std::fopen(path.c_str(), "wbx"); }

// The bytes reach the disk or the half-written file goes: no broken picture is left behind.
bool writeAll(std::FILE* file, const std::vector<unsigned char>& bytes, const fs::path& path, int& error)
{
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    error = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && !closed)
        error = errno;
    if (written && closed)
        return true;
    std::error_code ignored;
    fs::remove(path, ignored);
    return false;
}

void report(const ScreenshotResult& result)
{
    (result.saved ? std::cout : std::cerr) << result.message << std::endl;
    showScreenshotNotice(result);
}

// Reports, in the order of the presses, every screenshot whose file is done.
void reportFinishedScreenshots()
{
    while (!pendingScreenshots.empty() &&
           pendingScreenshots.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        report(pendingScreenshots.front().get());
        pendingScreenshots.pop_front();
    }
}

// The file is written while the game plays on, on machines with few cores: the frame's own
// threads come first, and the file takes a little longer instead of the frames.
void yieldToTheFrame()
{
    constexpr int backgroundNice = 10;
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), backgroundNice);
}

std::tm localTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void takeScreenshot()
{
    FramePixels frame = readFinishedFrame(screenWidth, screenHeight);
    const std::string folder =
        screenshotFolder(std::getenv("XDG_PICTURES_DIR"), std::getenv("HOME"), startFolder);
    const std::tm when = localTimeNow();
    try {
        pendingScreenshots.push_back(std::async(std::launch::async, [frame = std::move(frame), folder, when] {
            yieldToTheFrame();
            return writeScreenshot(topDownRgb(frame), frame.width, frame.height, folder, when);
        }));
    } catch (const std::system_error& e) {  // no thread to be had
        ScreenshotResult result;
        result.message = std::string("Screenshot not saved: cannot start writing it (") + e.what() + ")";
        report(result);
    }
}

void makeResolveTarget(int width, int height)
{
    glGenFramebuffers(1, &screenshotFBO);
    glGenRenderbuffers(1, &screenshotColorbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, screenshotColorbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screenshotFBO);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, screenshotColorbuffer);
}

} // namespace

std::string screenshotFolder(const char* picturesFolder, const char* home, const std::string& workingFolder)
{
    // Relative folders are read from where the game was started, as the player typed them there.
    const fs::path started(workingFolder);
    std::error_code error;
    if (isSet(picturesFolder))
        return (started / picturesFolder / "Velmora").lexically_normal().string();
    if (isSet(home) && fs::is_directory(started / home / "Pictures", error))
        return (started / home / "Pictures" / "Velmora").lexically_normal().string();
    return workingFolder;
}

std::string screenshotFileName(const std::tm& t, int counter)
{
    char name[64];
    std::snprintf(name, sizeof(name), "Velmora-%04d-%02d-%02d_%02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return std::string(name) + (counter > 1 ? "-" + std::to_string(counter) : std::string()) + ".png";
}

ScreenshotResult writeScreenshot(const std::vector<unsigned char>& rgb, int width, int height,
                                 const std::string& folder, const std::tm& localTime)
{
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    if (folderError || !fs::is_directory(folder))
        return failure("create the folder", folder, folderError ? folderError.value() : ENOTDIR);

    const std::vector<unsigned char> png = encodePng(rgb.data(), width, height);
    if (png.empty())
        return failure("encode the picture for", folder, ENOMEM);
    for (int counter = 1; counter <= mostShotsASecond; ++counter) {
        const fs::path path = fs::path(folder) / screenshotFileName(localTime, counter);
        std::FILE* file = createNew(path);
        if (file == nullptr && errno == EEXIST)
            continue;
        if (file == nullptr)
            return failure("write", path.string(), errno);
        int error = 0;
        if (!writeAll(file, png, path, error))
            return failure("write", path.string(), error);
        ScreenshotResult result;
        result.saved = true;
        result.path = path.string();
        result.message = "Screenshot saved: " + result.path;
        return result;
    }
    return failure("find a free name in", folder, EEXIST);
}

// The default framebuffer, back buffer: what the swap is about to show. The window's buffer has
// several samples a pixel; a direct read may return one of them, with jagged edges the screen
// does not show, so the samples are first resolved into a target of one sample a pixel, as the
// swap does. Four bytes a pixel is the read the driver copies fastest.
FramePixels readFinishedFrame(int width, int height)
{
    GLint readFramebuffer = 0;
    GLint drawFramebuffer = 0;
    GLint packAlignment = 4;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    if (screenshotFBO == 0)
        makeResolveTarget(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screenshotFBO);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screenshotFBO);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    FramePixels frame{width, height, std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4)};
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    return frame;
}

// OpenGL counts rows from the bottom; the file wants them from the top, without alpha.
std::vector<unsigned char> topDownRgb(const FramePixels& frame)
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(frame.width) * frame.height * 3);
    std::size_t out = 0;
    for (int y = frame.height - 1; y >= 0; --y) {
        const unsigned char* in = &frame.rgba[static_cast<std::size_t>(y) * frame.width * 4];
        for (int x = 0; x < frame.width; ++x, in += 4) {
            rgb[out++] = in[0];
            rgb[out++] = in[1];
            rgb[out++] = in[2];
        }
    }
    return rgb;
}

// The first resolve into a new target costs the software renderer several frames' time (it
// builds the target and its copy code); paid at start-up, it does not fall on the first F12.
void prepareScreenshots()
{
    readFinishedFrame(screenWidth, screenHeight);
}

void handleScreenshotKey()
{
    if (pressedOnce(f12KeyLatch, GLFW_KEY_F12))
        takeScreenshot();
    reportFinishedScreenshots();
}

void showScreenshotNotice(const ScreenshotResult& result)
{
    const std::string text = result.saved ? "Screenshot saved: " + fs::path(result.path).filename().string()
                                          : std::string("Screenshot not saved - see the console");
    postNotice(screenshotNoticeName, text, result.saved ? savedStyle : failedStyle, noticeSeconds);
}

void finishScreenshots()
{
    for (std::future<ScreenshotResult>& pending : pendingScreenshots)
        report(pending.get());
    pendingScreenshots.clear();
}
