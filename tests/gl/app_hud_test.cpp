// The heads-up text and the win screen drawn over a finished frame, read back from the window.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <iostream>
#include <string>

#include "app/frame.h"
#include "state/app.h"
#include "app/hud.h"
#include "frame_pixels.h"
#include "gl_env.h"
#include "text/text_renderer.h"

namespace {

// A flat colour standing for the scene the passes drew; no HUD colour is near it.
const glm::vec3 sceneColour(0.8f, 0.5f, 0.2f);
const glm::ivec3 scenePixel(204, 128, 51);

const PixelTest red = near({255, 0, 0});
const PixelTest blue = near({0, 0, 255});
const PixelTest green = near({0, 255, 0});
const PixelTest grey = near({128, 128, 128}, 10);

// Where each line's ink falls: its pen position, the height of a 48-pixel font at its scale,
// and room to the right for its text.
const PixelBox heartsBox{1095, 695, 1160, 730};
const PixelBox diamondsBox{1095, 645, 1160, 680};
const PixelBox framerateBox{20, 690, 300, 730};
const PixelBox winBox{590, 390, 800, 480};
const PixelBox escapeBox{495, 290, 860, 325};

// The counts and the frame-rate line are the renderer's letters ringed by an outline: every
// pixel the plain letters ink fully keeps its colour, and the outline shows around them.
void expectOutlinedLetters(const Image& picture, const Image& plain, const PixelBox& box, glm::ivec3 ink,
                           glm::ivec3 outline)
{
    int inked = 0;
    int kept = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            if (plain.at(x, y) != ink)
                continue;
            ++inked;
            kept += picture.at(x, y) == ink;
        }
    }
    EXPECT_GT(inked, 10);
    EXPECT_EQ(kept, inked) << "letters drawn over by their outline";
    EXPECT_GT(countPixels(picture, box, near(outline, 12)), inked / 4) << "no outline around the letters";
}

class HudFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (textRenderer.vao == 0)
            textRenderer.init(1200.0f, 800.0f);
        saved = {heartsLeft, diamondsLeft, frameTimeOn, deltaTime, frameInterval, framerate, lastFrame};
        while (glGetError() != GL_NO_ERROR) {}
    }

    void TearDown() override
    {
        heartsLeft = saved.hearts;
        diamondsLeft = saved.diamonds;
        frameTimeOn = saved.frameTime;
        deltaTime = saved.delta;
        frameInterval = saved.interval;
        framerate = saved.rate;
        lastFrame = saved.last;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        if (HasFailure() && !picture.rgb.empty()) {
            const std::string dir = scratchDirectory("hud");
            saveImage(picture, dir + "/actual.ppm");
            if (!expected.rgb.empty())
                saveImage(expected, dir + "/expected.ppm");
            std::cout << "pictures saved in " << dir << std::endl;
        }
    }

    // The frame as the passes leave it: the scene's colour, and its depth (the night composite
    // leaves its full-screen quad at mid depth, 0.5).
    static void paintScene(double depth)
    {
        glClearColor(sceneColour.r, sceneColour.g, sceneColour.b, 1.0f);
        glClearDepth(depth);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
    }

    struct Saved { int hearts, diamonds; bool frameTime; float delta, interval, rate, last; } saved{};
    GamePipelineState gameState;
    Image picture;
    Image expected;
};

struct CounterCase {
    const char* name;
    int hearts;
    int diamonds;
    double sceneDepth;
};

TEST_F(HudFrame, CountersShowRedAboveBlueAtTheTopRight)
{
    const CounterCase cases[] = {
        {"everything left, day", 10, 10, 1.0},
        {"last heart collected, diamonds remain", 0, 3, 1.0},
        {"over the night composite", 7, 0, 0.5},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        heartsLeft = c.hearts;
        diamondsLeft = c.diamonds;
        frameTimeOn = false;
        paintScene(c.sceneDepth);
        drawHud();
        picture = readWindow();

        EXPECT_GT(countPixels(picture, heartsBox, red), 20);
        EXPECT_EQ(countPixels(picture, heartsBox, blue), 0);
        EXPECT_GT(countPixels(picture, diamondsBox, blue), 20);
        EXPECT_EQ(countPixels(picture, diamondsBox, red), 0);
        EXPECT_EQ(countPixels(picture, framerateBox, grey), 0);
        EXPECT_EQ(countStrayPixels(picture, {heartsBox, diamondsBox}, near(scenePixel, 0)), 0)
            << "the rest of the scene stays as it was";

        // The same picture as the two counts drawn by hand, so the digits are the right ones.
        paintScene(c.sceneDepth);
        textRenderer.renderText(std::to_string(c.hearts), 1100.0f, 700.0f, 0.5f, {1, 0, 0});
        textRenderer.renderText(std::to_string(c.diamonds), 1100.0f, 650.0f, 0.5f, {0, 0, 1});
        expected = readWindow();
        expectOutlinedLetters(picture, expected, heartsBox, {255, 0, 0}, {242, 242, 242});
        expectOutlinedLetters(picture, expected, diamondsBox, {0, 0, 255}, {242, 242, 242});
        if (HasFailure())
            return;
    }
}

TEST_F(HudFrame, FramerateLineAtTheTopLeftOnlyWhenSwitchedOn)
{
    heartsLeft = 4;
    diamondsLeft = 5;
    deltaTime = frameInterval = 0.02f;

    frameTimeOn = false;
    framerate = 12.5f;
    paintScene(1.0);
    drawHud();
    picture = readWindow();
    EXPECT_EQ(framerate, 12.5f) << "not recomputed while the line is off";
    EXPECT_EQ(countPixels(picture, framerateBox, grey), 0);

    frameTimeOn = true;
    paintScene(1.0);
    drawHud();
    picture = readWindow();
    EXPECT_FLOAT_EQ(framerate, 50.0f);
    EXPECT_GT(countPixels(picture, framerateBox, grey), 100);
    EXPECT_GT(countPixels(picture, heartsBox, red), 20) << "the counters are still drawn";
    EXPECT_EQ(countStrayPixels(picture, {heartsBox, diamondsBox, framerateBox},
                               near(scenePixel, 0)), 0);

    paintScene(1.0);
    textRenderer.renderText("4", 1100.0f, 700.0f, 0.5f, {1, 0, 0});
    textRenderer.renderText("5", 1100.0f, 650.0f, 0.5f, {0, 0, 1});
    textRenderer.renderText("Framerate: 50.000000", 25.0f, 700.0f, 0.5f, {0.5f, 0.5f, 0.5f});
    expected = readWindow();
    expectOutlinedLetters(picture, expected, heartsBox, {255, 0, 0}, {242, 242, 242});
    expectOutlinedLetters(picture, expected, framerateBox, {128, 128, 128}, {5, 5, 5});
}

// A slow frame's step is bounded, and a paused frame has none; the line shows the rate the
// player sees all the same.
TEST_F(HudFrame, FramerateLineReadsTheRealIntervalOfSlowAndPausedFrames)
{
    heartsLeft = diamondsLeft = 1;
    frameTimeOn = true;
    const double slow = 0.4;  // longer than the game's longest step
    lastFrame = static_cast<float>(glfwGetTime() - slow);
    updateClock();
    ASSERT_LT(deltaTime, frameInterval) << "the step was not bounded";
    paintScene(1.0);
    drawHud();
    EXPECT_LE(framerate, 1.0f / slow + 1e-3) << "the rate of the bounded step, not the real one";
    EXPECT_GT(framerate, 0.5f);

    deltaTime = 0.0f;  // paused
    frameInterval = 0.05f;
    paintScene(1.0);
    drawHud();
    EXPECT_FLOAT_EQ(framerate, 20.0f);
}

TEST_F(HudFrame, WinScreenWipesTheFrameAndShowsWinAlone)
{
    heartsLeft = 0;
    diamondsLeft = 0;
    frameTimeOn = true;
    deltaTime = 0.02f;
    paintScene(0.5);
    drawHud();
    picture = readWindow();

    // The clear colour the win screen leaves behind, as this framebuffer stores it.
    glClear(GL_COLOR_BUFFER_BIT);
    const glm::ivec3 background = readWindow().at(0, 0);
    EXPECT_EQ(background, glm::ivec3(0, 0, 26));

    EXPECT_GT(countPixels(picture, winBox, green), 500);
    EXPECT_GT(countPixels(picture, escapeBox, grey), 100);
    const PixelBox whole{0, 0, 1200, 800};
    EXPECT_EQ(countPixels(picture, whole, red), 0) << "the counters are wiped";
    EXPECT_EQ(countPixels(picture, whole, blue), 0);
    EXPECT_EQ(countPixels(picture, whole, near(scenePixel)), 0) << "the scene is wiped";
    EXPECT_EQ(countPixels(picture, framerateBox, grey), 0) << "the frame-rate line is wiped";
    EXPECT_EQ(countStrayPixels(picture, {winBox, escapeBox}, near(background, 0)), 0);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    textRenderer.renderText("Win!", 600.0f, 400.0f, 2.0f, {0, 1, 0});
    textRenderer.renderText("Press 'Esc' to exit the game", 500.0f, 300.0f, 0.5f,
                            {0.5f, 0.5f, 0.5f});
    expected = readWindow();
    EXPECT_TRUE(picture == expected);
}

} // namespace
