// The night frame as the player sees it, measured: how much the glow (B) brightens the picture,
// and whether the planet's limb is smoothed like the day's multisampled edges.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/frame.h"
#include "state/aids.h"
#include "state/app.h"
#include "app/render_passes.h"
#include "app/render_targets.h"
#include "app/scene_setup.h"
#include "frame_pixels.h"
#include "state/game.h"
#include "gl_env.h"
#include "state/input.h"
#include "scene/glow_area.h"
#include "scene/primitives.h"
#include "scene/scene_pass.h"
#include "scene_state.h"

namespace {

int nothingPressed(int) { return GLFW_RELEASE; }

double luma(glm::ivec3 p) { return 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b; }

double meanLuma(const Image& image)
{
    double sum = 0.0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            sum += luma(image.at(x, y));
    return sum / (image.width * image.height);
}

// Columns of the planet's limb against the sky, looked for from the top of each column down:
// the first pixel that is no longer sky starts the limb. A pixel of intermediate colour lies on
// the limb or right under it and is between the sky and the ground a few pixels further down,
// by at least a fifth of the step either way: what an edge filter or multisampling leaves and a
// staircase does not.
struct LimbCount {
    int columns = 0;
    int intermediate = 0;
};

LimbCount limbPixels(const Image& image, int x0, int x1)
{
    LimbCount count;
    const double sky = luma(image.at(x0, image.height - 1));
    for (int x = x0; x < x1; ++x) {
        int y = image.height - 1;
        while (y > 8 && std::abs(luma(image.at(x, y)) - sky) < 3.0)
            --y;
        if (y <= 8)
            continue;
        const double ground = luma(image.at(x, y - 4));
        const double step = ground - sky;
        if (std::abs(step) < 15.0)
            continue;
        ++count.columns;
        for (int k = 0; k < 2; ++k) {
            const double t = (luma(image.at(x, y - k)) - sky) / step;
            if (t > 0.2 && t < 0.8) {
                ++count.intermediate;
                break;
            }
        }
    }
    return count;
}

// The glowing things of a picture: the hearts (red), the diamonds (cyan), the sun (yellow) and
// the moon (white), far brighter than anything lit at night.
bool glowing(glm::ivec3 p)
{
    const bool heart = p.r > 120 && p.g < 60 && p.b < 60;
    const bool diamond = p.g > 120 && p.b > 100 && p.r < 80;
    const bool sunOrMoon = p.r > 170 && p.g > 170;
    return heart || diamond || sunOrMoon;
}

// Distance in pixels from each pixel to the nearest glowing one (a chamfer estimate, 3 and 4
// for straight and diagonal steps), capped at 255.
std::vector<int> distanceToGlowing(const Image& image)
{
    const int w = image.width;
    const int h = image.height;
    constexpr int far = 3 * 255;
    std::vector<int> d(static_cast<size_t>(w) * h, far);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (glowing(image.at(x, y)))
                d[static_cast<size_t>(y) * w + x] = 0;
    auto relax = [&](int x, int y, int dx, int dy, int cost) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
            return;
        int& here = d[static_cast<size_t>(y) * w + x];
        here = std::min(here, d[static_cast<size_t>(ny) * w + nx] + cost);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            relax(x, y, -1, 0, 3);
            relax(x, y, 0, -1, 3);
            relax(x, y, -1, -1, 4);
            relax(x, y, 1, -1, 4);
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 3);
            relax(x, y, 0, 1, 3);
            relax(x, y, 1, 1, 4);
            relax(x, y, -1, 1, 4);
        }
    for (int& v : d)
        v = std::min(v / 3, 255);
    return d;
}

// How far the glow (B) reads beyond the glowing things: the largest distance at which the mean
// brightening of the pixels that far from the nearest glowing one is still a plain 3 levels of
// luma (on 0-255), well above what a viewer misses on a dark sky.
int glowReach(const Image& off, const Image& on)
{
    const std::vector<int> distance = distanceToGlowing(off);
    std::vector<double> gain(256, 0.0);
    std::vector<int> pixels(256, 0);
    for (int y = 0; y < off.height; ++y)
        for (int x = 0; x < off.width; ++x) {
            const int r = distance[static_cast<size_t>(y) * off.width + x];
            gain[r] += luma(on.at(x, y)) - luma(off.at(x, y));
            ++pixels[r];
        }
    int reach = 0;
    for (int r = 1; r < 255; ++r)
        if (pixels[r] > 0 && gain[r] / pixels[r] >= 3.0)
            reach = r;
    return reach;
}

class NightPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        guard = std::make_unique<SceneStateGuard>();
        setUpShippedFrame();
        failureDirectory = scratchDirectory("night-pictures");
    }

    static void TearDownTestSuite()
    {
        guard.reset();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void SetUp() override
    {
        keyStateReader = nothingPressed;
        buttonStateReader = nothingPressed;
        nightMode = true;
        directionalShadow = true;
        shadowsOn = true;
        bloomOn = true;
        polygonFill = true;
        showBoundingBoxes = false;
        particlesActive = false;
        jumping = false;
        playerHeight = groundHeight;
        worldAngleX = worldAngleY = worldAngleZ = 0.0f;
        orbitRotation = glm::rotate(glm::mat4(1.0f), 1.0f, glm::vec3(0.0f, 0.0f, 1.0f));
        spinRotation = glm::mat4(1.0f);
        deltaTime = 0.02f;
        for (int i = 0; i < 10; ++i)
            heartAlive[i] = diamondAlive[i] = true;
        // Nothing faded: an earlier suite in the same process may leave an item see-through.
        for (float& o : itemOpacity)
            o = 1.0f;
        for (float& o : treeOpacity)
            o = 1.0f;
        // The player camera as the game starts: the player, the ground ahead and the sky.
        camera = playerCamera;
    }

    void TearDown() override
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1200, 800);
    }

    static Image frame()
    {
        chooseShadowPrograms();
        glClearColor(0.0f, 0.0f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        updateLightTransforms();
        updateCameraMatrices();
        if (nightMode)
            renderNightPath();
        else
            renderDayPath();
        return readWindow();
    }

    // The pictures of the case being measured, saved if it fails.
    static void keep(const Image& image, const std::string& name) { seen.push_back({image, name}); }
    static void saveWhatWasSeen()
    {
        for (const auto& [image, name] : seen)
            saveImage(image, failureDirectory + "/" + name + ".ppm");
    }
    static std::vector<std::pair<Image, std::string>> seen;

    GamePipelineState pipeline;
    static std::unique_ptr<SceneStateGuard> guard;
    static std::string failureDirectory;  // pictures of failed checks, as PPM
};

std::unique_ptr<SceneStateGuard> NightPictures::guard;
std::string NightPictures::failureDirectory;
std::vector<std::pair<Image, std::string>> NightPictures::seen;

TEST_F(NightPictures, MeasuredOnTheRealFrame)
{
    struct Case {
        const char* name;
        std::function<double()> measure;
        double atLeast;
    };
    const Case cases[] = {
        // The glow must read at a glance: switching it on brightens the whole night frame.
        {"mean luma added by the glow (B)",
         [] {
             bloomOn = false;
             const Image off = frame();
             bloomOn = true;
             const Image on = frame();
             keep(off, "glow-off");
             keep(on, "glow-on");
             return meanLuma(on) - meanLuma(off);
         },
         1.0},
        // A soft halo reaching well beyond each glowing thing, not a rim hugging its edge.
        {"pixels beyond the glowing things that the glow (B) still brightens",
         [] {
             bloomOn = false;
             const Image off = frame();
             bloomOn = true;
             const Image on = frame();
             keep(off, "reach-off");
             keep(on, "reach-on");
             return static_cast<double>(glowReach(off, on));
         },
         30.0},
        // The limb at night has pixels of intermediate colour in a good share of its columns; a
        // staircase has them only where the ground's own shading happens to fall between. (Edges
        // smoothed before the tone curve kept stairs where it bends: about a third of the columns.)
        {"share of limb columns with an intermediate pixel",
         [] {
             const Image night = frame();
             const LimbCount limb = limbPixels(night, 0, 900);
             keep(night, "limb");
             EXPECT_GT(limb.columns, 400) << "the limb must cross the picture";
             return static_cast<double>(limb.intermediate) / std::max(limb.columns, 1);
         },
         0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        const double value = c.measure();
        // VELMORA_PRINT_MEASURES=1 prints every figure and keeps every picture, for tuning.
        if (std::getenv("VELMORA_PRINT_MEASURES")) {
            std::printf("%s: %.3f\n", c.name, value);
            saveWhatWasSeen();
        }
        EXPECT_GE(value, c.atLeast) << c.name << ": " << value << " (pictures in " << failureDirectory << ")";
        if (value < c.atLeast)
            saveWhatWasSeen();
    }
}

// The blur shades only around the glowing things findGlowingThings gives, so nothing of the bright image may lie
// outside it: every glowing thing on the screen, including one peeking over the limb, and none
// hidden behind the sea. Turns of the planet bring items to the middle, the edges, the limb and
// past the eye.
TEST_F(NightPictures, BrightImageLiesInsideTheGlowingArea)
{
    struct Turn {
        float x;
        float z;
    };
    const Turn turns[] = {{0.0f, 0.0f}, {0.6f, 0.0f}, {1.3f, 0.4f}, {2.2f, -0.7f}, {3.0f, 1.5f}, {-0.9f, 2.4f}};
    for (const Turn& turn : turns) {
        SCOPED_TRACE("planet turned x " + std::to_string(turn.x) + " z " + std::to_string(turn.z));
        worldAngleX = turn.x;
        worldAngleZ = turn.z;
        frame();
        const PixelRect area = findGlowingThings(projection * view, camera.position, glm::ivec2(1200, 800)).area(glm::ivec2(0));
        std::vector<float> bright(1200 * 800 * 3);
        glBindFramebuffer(GL_FRAMEBUFFER, hdrFBO);
        glReadBuffer(GL_COLOR_ATTACHMENT1);
        glReadPixels(0, 0, 1200, 800, GL_RGB, GL_FLOAT, bright.data());
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        int glowing = 0;
        int outside = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1200; ++x) {
                const float* p = &bright[(static_cast<size_t>(y) * 1200 + x) * 3];
                // Above the night's clear colour (a blue of 0.1) in any channel.
                if (p[0] <= 0.01f && p[1] <= 0.01f && p[2] <= 0.11f)
                    continue;
                ++glowing;
                const bool in = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
                outside += in ? 0 : 1;
            }
        EXPECT_EQ(outside, 0) << glowing << " glowing pixels, area " << area.x << "," << area.y << " "
                              << area.width << "x" << area.height;
    }
}

// The whole of a float colour texture, RGB.
std::vector<float> texturePixels(GLuint texture)
{
    std::vector<float> pixels(1200 * 800 * 3);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_FLOAT, pixels.data());
    return pixels;
}

// The blur shades each pass only as far around the glowing things as the glow has spread by then,
// and the wipe of what the last frame left keeps the rest at the clear colour: the glow the frame
// hands the composite is the one the same ten passes give over the whole screen. Turns of the
// planet move the glowing area from frame to frame, larger and smaller.
TEST_F(NightPictures, GlowIsTheSameAsTheTenPassesOverTheWholeScreen)
{
    struct Turn {
        float x;
        float z;
    };
    const Turn turns[] = {{0.0f, 0.0f}, {1.3f, 0.4f}, {0.6f, 0.0f}, {3.0f, 1.5f}, {2.2f, -0.7f}};
    for (const Turn& turn : turns) {
        SCOPED_TRACE("planet turned x " + std::to_string(turn.x) + " z " + std::to_string(turn.z));
        worldAngleX = turn.x;
        worldAngleZ = turn.z;
        frame();
        // Ten passes from the bright image, x first, end in the first target.
        const std::vector<float> framed = texturePixels(pingpongColorbuffers[0]);
        blurShader.use();
        glViewport(0, 0, 1200, 800);
        glActiveTexture(GL_TEXTURE0);
        GLuint source = colorBuffers[1];
        for (int i = 0; i < 10; ++i) {
            const int horizontal = i % 2 == 0 ? 1 : 0;
            glBindFramebuffer(GL_FRAMEBUFFER, pingpongFBO[horizontal]);
            blurShader.setInt("horizontal", horizontal);
            blurShader.setVec2("spread", blurSteps[i / 2].spread);
            blurShader.setFloat("centre", blurSteps[i / 2].centre);
            glBindTexture(GL_TEXTURE_2D, source);
            renderQuad();
            source = pingpongColorbuffers[horizontal];
        }
        const std::vector<float> whole = texturePixels(pingpongColorbuffers[0]);
        // The composite takes only what rises above the clear colour (a blue of 0.1) as glow.
        const auto glow = [](const std::vector<float>& pixels, size_t k) {
            return std::max(pixels[k] - (k % 3 == 2 ? 0.1f : 0.0f), 0.0f);
        };
        float worst = 0.0f;
        size_t worstAt = 0;
        for (size_t k = 0; k < whole.size(); ++k)
            if (std::abs(glow(framed, k) - glow(whole, k)) > worst) {
                worst = std::abs(glow(framed, k) - glow(whole, k));
                worstAt = k / 3;
            }
        EXPECT_LE(worst, 1e-3f) << "at pixel " << worstAt % 1200 << ", " << worstAt / 1200;
        // Leave the targets as the frame expects them: the clear colour, with no glow anywhere.
        for (GLuint target : pingpongFBO) {
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            glClearColor(0.0f, 0.0f, 0.1f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

} // namespace
