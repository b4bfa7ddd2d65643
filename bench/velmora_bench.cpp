// Frame-time benchmark: the real scene through the real frame on each render path, the start-up
// time, and the cost of a frame in which an item is collected or a screenshot taken.
// Run from the repository root: velmora_bench [--frames N] [--warmup N] [--path day|omni|night]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <glm/gtc/matrix_transform.hpp>

#include "state/aids.h"
#include "app/frame.h"
#include "state/app.h"
#include "app/scene_setup.h"
#include "app/window.h"
#include "audio/sound_device.h"
#include "assets/bounding_box.h"
#include "state/input.h"
#include "showcase/screenshot.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int frames = 100;  // measured frames per path
    int warmup = 20;   // frames run before measuring each path
    std::vector<std::string> paths = {"day", "omni", "night"};
};

struct Stats {
    double median = 0.0;
    double p95 = 0.0;
    double p99 = 0.0;
};

// One frame's cost: wall time, and CPU time of every thread of the process (the software
// renderer's workers included), which a busy shared machine disturbs far less.
struct FrameTimes {
    std::vector<double> wall;  // milliseconds
    std::vector<double> cpu;   // milliseconds
};

constexpr float cameraPitch = -50.0f;  // degrees: the player camera looking down at the planet
constexpr int collectsMeasured = 3;     // collect frames timed, one after another
constexpr int screenshotsMeasured = 3;  // F12 frames timed, each followed by its file's frames
constexpr int framesAfterScreenshot = 8;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Nearest-rank percentile of a non-empty sample.
double percentile(std::vector<double> sample, double fraction)
{
    std::sort(sample.begin(), sample.end());
    const size_t rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sample.size())));
    return sample[std::min(sample.size() - 1, rank == 0 ? 0 : rank - 1)];
}

Stats summarise(const std::vector<double>& frameTimes)
{
    return {percentile(frameTimes, 0.5), percentile(frameTimes, 0.95), percentile(frameTimes, 0.99)};
}

double processCpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// No key or button is ever down: whatever happens on the display cannot steer the run.
int nothingPressed(int) { return GLFW_RELEASE; }

void selectPath(const std::string& path)
{
    nightMode = path == "night";
    directionalShadow = path != "omni";
    shadowsOn = true;
    bloomOn = true;
}

// Frame time = interval between the ends of consecutive frames (buffer swap included).
FrameTimes runFrames(int count)
{
    FrameTimes times;
    times.wall.reserve(static_cast<size_t>(count));
    times.cpu.reserve(static_cast<size_t>(count));
    Clock::time_point previous = Clock::now();
    double previousCpu = processCpuMilliseconds();
    for (int i = 0; i < count; ++i) {
        runFrame();
        const Clock::time_point now = Clock::now();
        const double cpu = processCpuMilliseconds();
        times.wall.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
        times.cpu.push_back(cpu - previousCpu);
        previous = now;
        previousCpu = cpu;
    }
    return times;
}

// The corners of the box records the touch test compares: the player's maximum, an item's
// minimum. The player's is built as its draw and record build it, at the given height.
glm::vec3 playerTouchCorner(float height)
{
    const glm::mat4 standing = glm::translate(
        glm::rotate(glm::mat4(1.0f), glm::radians(-10.0f), glm::vec3(1.0f, 0.0f, 0.0f)),
        glm::vec3(0.0f, height + 0.1f, 0.0f));
    const glm::mat4 lifted = glm::translate(standing, glm::vec3(0.0f, 0.5f, 0.0f));
    const glm::mat4 stretched = glm::scale(lifted, glm::vec3(1.0f, objectScale, 1.0f));
    BoundingBox box = player.getBoundingBox();
    box.setModel(glm::scale(stretched, glm::vec3(0.0f, 1.0f, 0.0f)));
    box.transformCorners();
    return box.getWorldMax();
}

glm::vec3 itemTouchCorner(const Model& item, const glm::mat4& turn)
{
    BoundingBox box = item.getBoundingBox();
    box.setModel(turn * (item.getStartMatrix() * spinRotation));
    box.transformCorners();
    return box.getWorldMin();
}

glm::mat4 planetTurn(float angleX, float angleZ)
{
    glm::mat4 turn = glm::rotate(glm::mat4(1.0f), angleX, glm::vec3(1.0f, 0.0f, 0.0f));
    turn = glm::rotate(turn, worldAngleY, glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::rotate(turn, angleZ, glm::vec3(0.0f, 0.0f, 1.0f));
}

float largestAxisGap(const glm::vec3& a, const glm::vec3& b)
{
    const glm::vec3 gap = glm::abs(a - b);
    return std::max(gap.x, std::max(gap.y, gap.z));
}

// Searches the planet's turn that brings some alive item into the touch of the player at the
// given height, coarse then fine, as a player steering with W, A, S and D would. Returns false
// when no item is within reach.
bool turnPlanetToAnItem(float height)
{
    const glm::vec3 target = playerTouchCorner(height);
    float bestGap = 1e9f;
    float bestX = 0.0f;
    float bestZ = 0.0f;
    std::vector<const Model*> items;
    for (int i = 0; i < 10; ++i) {
        if (heartAlive[i])
            items.push_back(&hearts[i]);
        if (diamondAlive[i])
            items.push_back(&diamonds[i]);
    }
    for (const Model* item : items) {
        float step = 0.01f;
        float centreX = 0.0f;
        float centreZ = 0.0f;
        float span = 3.1416f;
        float itemGap = 1e9f;
        for (int round = 0; round < 4; ++round) {
            float roundX = centreX;
            float roundZ = centreZ;
            for (float ax = centreX - span; ax <= centreX + span; ax += step) {
                for (float az = centreZ - span; az <= centreZ + span; az += step) {
                    const float gap = largestAxisGap(target, itemTouchCorner(*item, planetTurn(ax, az)));
                    if (gap < itemGap) {
                        itemGap = gap;
                        roundX = ax;
                        roundZ = az;
                    }
                }
            }
            centreX = roundX;
            centreZ = roundZ;
            span = step * 2.0f;
            step /= 10.0f;
        }
        if (itemGap < bestGap) {
            bestGap = itemGap;
            bestX = centreX;
            bestZ = centreZ;
        }
    }
    if (bestGap >= 0.3f)
        return false;
    worldAngleX = bestX;
    worldAngleZ = bestZ;
    return true;
}

int itemsLeft()
{
    int left = 0;
    for (int i = 0; i < 10; ++i)
        left += (heartAlive[i] ? 1 : 0) + (diamondAlive[i] ? 1 : 0);
    return left;
}

// Turns the planet to an item and runs the frame that collects it; its times, or none when no
// item could be reached or the frame collected nothing. The items float above the player's
// reach: they are collected near the top of a jump, so the frame shows the player held there.
FrameTimes collectOneItem()
{
    const int before = itemsLeft();
    const float height = groundHeight + 0.6f;
    if (!turnPlanetToAnItem(height))
        return {};
    playerHeight = height;
    const FrameTimes frame = runFrames(1);
    playerHeight = groundHeight;
    return itemsLeft() < before ? frame : FrameTimes{};
}

// Frames in which an item is collected, on the day path, against the median of ordinary day
// frames measured right before them. The first burst of a kind imports the item's model.
void measureCollectFrames(const Options& options)
{
    selectPath("day");
    runFrames(options.warmup);
    const FrameTimes day = runFrames(options.frames);
    const Stats ordinary = summarise(day.wall);
    const Stats ordinaryCpu = summarise(day.cpu);
    // The sky stands still so that the spin the search sees is the one the frame draws.
    const float speed = rotationSpeed;
    rotationSpeed = 0.0f;
    runFrames(2);
    for (int n = 1; n <= collectsMeasured; ++n) {
        const FrameTimes frame = collectOneItem();
        if (frame.wall.empty()) {
            std::printf("collect=none\n");
            break;
        }
        std::printf("collect=%d frame_ms=%.2f day_median_ms=%.2f ratio=%.2f cpu_ms=%.2f day_cpu_median_ms=%.2f "
                    "cpu_ratio=%.2f\n",
                    n, frame.wall[0], ordinary.median, frame.wall[0] / ordinary.median, frame.cpu[0],
                    ordinaryCpu.median, frame.cpu[0] / ordinaryCpu.median);
    }
    rotationSpeed = speed;
}

int onlyF12(int code) { return code == GLFW_KEY_F12 ? GLFW_PRESS : GLFW_RELEASE; }

// The frame in which F12 is pressed, and the frames right after it while the file is encoded
// and written beside them, against the median of ordinary day frames measured right before.
// The files go to a scratch pictures folder, removed afterwards.
void measureScreenshotFrames(const Options& options)
{
    char folder[] = "/tmp/velmora-bench-shots-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return;
    setenv("XDG_PICTURES_DIR", folder, 1);
    prepareScreenshots();  // as the game does at start-up
    selectPath("day");
    runFrames(options.warmup);
    const Stats ordinary = summarise(runFrames(options.frames).wall);
    for (int n = 1; n <= screenshotsMeasured; ++n) {
        keyStateReader = onlyF12;
        const FrameTimes shot = runFrames(1);
        keyStateReader = nothingPressed;
        const FrameTimes after = runFrames(framesAfterScreenshot);
        std::printf("screenshot=%d frame_ms=%.2f day_median_ms=%.2f ratio=%.2f next_%d_max_ms=%.2f next_ratio=%.2f\n",
                    n, shot.wall[0], ordinary.median, shot.wall[0] / ordinary.median, framesAfterScreenshot,
                    *std::max_element(after.wall.begin(), after.wall.end()),
                    *std::max_element(after.wall.begin(), after.wall.end()) / ordinary.median);
    }
    finishScreenshots();
    std::fflush(stdout);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

bool knownPath(const std::string& path) { return path == "day" || path == "omni" || path == "night"; }

// False on an unknown option or path, or an option without its value.
bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc)
            return false;
        if (std::strcmp(argv[i], "--frames") == 0)
            options.frames = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--warmup") == 0)
            options.warmup = std::max(0, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--path") == 0 && knownPath(argv[i + 1]))
            options.paths = {argv[i + 1]};
        else
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const Clock::time_point start = Clock::now();
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: velmora_bench [--frames N] [--warmup N] [--path day|omni|night]\n");
        return 2;
    }
    if (initWindow() != 0)
        return 1;
    initResources();
    setUpScene();
    startSound();
    // The frames of play, not the first seconds: the start card goes at the player's first step.
    startCardShown = false;
    keyStateReader = nothingPressed;
    buttonStateReader = nothingPressed;
    camera.pitch = cameraPitch;
    camera.updateCameraVectors();
    runFrame();
    std::printf("startup_ms=%.1f\n", millisecondsSince(start));

    for (const std::string& path : options.paths) {
        selectPath(path);
        runFrames(options.warmup);
        const FrameTimes frames = runFrames(options.frames);
        const Stats stats = summarise(frames.wall);
        const Stats cpu = summarise(frames.cpu);
        std::printf("path=%s frames=%d median_ms=%.2f p95_ms=%.2f p99_ms=%.2f p99_ratio=%.2f cpu_median_ms=%.2f "
                    "cpu_p99_ms=%.2f cpu_p99_ratio=%.2f\n",
                    path.c_str(), options.frames, stats.median, stats.p95, stats.p99, stats.p99 / stats.median,
                    cpu.median, cpu.p99, cpu.p99 / cpu.median);
        std::fflush(stdout);
    }
    if (options.paths.size() > 1) {
        measureCollectFrames(options);
        measureScreenshotFrames(options);
    }

    stopSound();
    releaseScene();
    glfwTerminate();
    return 0;
}
