// The render passes on the real scene: the shipped models and shader files set up as at start-up,
// the day and night paths run as the frame runs them, and the window read back.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/frame.h"
#include "state/app.h"
#include "app/hud.h"
#include "app/render_passes.h"
#include "app/render_targets.h"
#include "app/scene_setup.h"
#include "frame_pixels.h"
#include "state/game.h"
#include "gl_env.h"
#include "state/input.h"
#include "scene/draw.h"
#include "scene/scene_pass.h"
#include "scene_state.h"
#include "state/showcase.h"
#include "showcase/timing_panel.h"
#include "text/text_renderer.h"

namespace {

int nothingPressed(int) { return GLFW_RELEASE; }

enum class View { player, world };

class RenderFrame : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        guard = std::make_unique<SceneStateGuard>();
        setUpOutput = setUpShippedFrame();
        failureDirectory = scratchDirectory("render-frame");
        if (textRenderer.vao == 0)
            textRenderer.init(1200.0f, 800.0f);
    }

    static void TearDownTestSuite()
    {
        guard.reset();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // The state of a frame early in a game: everything in place, nothing collected, sky turned
    // by the first frame's orbit angle.
    void SetUp() override
    {
        keyStateReader = nothingPressed;
        buttonStateReader = nothingPressed;
        nightMode = false;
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
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }

    void TearDown() override
    {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1200, 800);
    }

    static void look(View v)
    {
        if (v == View::player) {
            camera = playerCamera;
            camera.pitch = -50.0f;  // looking down at the player and the ground around it
            camera.updateCameraVectors();
        } else {
            camera = worldCamera;
        }
    }

    // The frame's steps up to and including its render passes, as the frame body runs them.
    static void runPasses()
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
    }

    // Two frames: the crate's program takes its uniforms from the frame before.
    static Image frame(View v)
    {
        look(v);
        runPasses();
        runPasses();
        return readWindow();
    }

    static void keepOnFailure(const Image& image, const std::string& name)
    {
        if (::testing::Test::HasFailure())
            saveImage(image, failureDirectory + "/" + name + ".ppm");
    }

    GamePipelineState pipeline;
    static std::unique_ptr<SceneStateGuard> guard;
    static std::string setUpOutput;
    static std::string failureDirectory;  // pictures of failed checks, as PPM
};

std::unique_ptr<SceneStateGuard> RenderFrame::guard;
std::string RenderFrame::setUpOutput;
std::string RenderFrame::failureDirectory;

int brightness(glm::ivec3 pixel) { return pixel.r + pixel.g + pixel.b; }

glm::vec3 uniformVec3(const Shader& shader, const std::string& name)
{
    glm::vec3 value(-1.0f);
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, name.c_str()), &value[0]);
    return value;
}

glm::mat4 uniformMat4(const Shader& shader, const std::string& name)
{
    glm::mat4 value(0.0f);
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, name.c_str()), &value[0][0]);
    return value;
}

void expectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[k], 1e-3f) << what << " component " << k;
}

double meanBrightness(const Image& image, const PixelBox& box)
{
    long sum = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            sum += brightness(image.at(x, y));
    return static_cast<double>(sum) / ((box.x1 - box.x0) * (box.y1 - box.y0));
}

// How much of its light a pixel keeps with shadows on, where some of it is taken.
double lightKept(const Image& on, const Image& off, int x, int y)
{
    return static_cast<double>(brightness(on.at(x, y))) / std::max(brightness(off.at(x, y)), 1);
}

// Grain of the shadows: how far the light kept at a pixel strays from the mean of its two
// neighbours, across and along, over the pixels in and around the shadows. The surfaces and their
// edges cancel in the ratio, and a smooth penumbra is nearly straight from pixel to pixel; a
// noisy one jumps.
double shadowGrain(const Image& on, const Image& off)
{
    double stray = 0.0;
    int pixels = 0;
    for (int y = 1; y < on.height - 1; ++y)
        for (int x = 1; x < on.width - 1; ++x) {
            const double kept = lightKept(on, off, x, y);
            if (kept > 0.97 || brightness(off.at(x, y)) < 60)
                continue;
            stray += std::abs(2.0 * kept - lightKept(on, off, x - 1, y) - lightKept(on, off, x + 1, y))
                   + std::abs(2.0 * kept - lightKept(on, off, x, y - 1) - lightKept(on, off, x, y + 1));
            ++pixels;
        }
    return pixels > 0 ? stray / pixels : 0.0;
}

// Reads level 0 of a depth texture (or one cube face) as floats.
std::vector<float> depthImage(GLenum bindTarget, GLuint texture, GLenum imageTarget)
{
    std::vector<float> depths(1024 * 1024);
    glBindTexture(bindTarget, texture);
    glGetTexImage(imageTarget, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    return depths;
}

TEST_F(RenderFrame, TheSceneSetsUpSilently)
{
    EXPECT_EQ(setUpOutput, "") << "targets, programs and models must build without a message";
}

TEST_F(RenderFrame, ShadowsDarkenTheGroundUnderThePlayerInBothTechniques)
{
    for (bool directional : {true, false}) {
        SCOPED_TRACE(directional ? "directional" : "omnidirectional");
        directionalShadow = directional;
        shadowsOn = false;
        const Image off = frame(View::player);
        shadowsOn = true;
        const Image on = frame(View::player);
        int darker = 0;
        int brighter = 0;
        for (int y = 0; y < on.height; ++y)
            for (int x = 0; x < on.width; ++x) {
                const int change = brightness(on.at(x, y)) - brightness(off.at(x, y));
                darker += change < -30 ? 1 : 0;
                brighter += change > 3 ? 1 : 0;
            }
        // The player's and the floating diamond's shadows cover thousands of pixels here.
        EXPECT_GT(darker, 2000) << "no shadow falls";
        EXPECT_EQ(brighter, 0) << "a shadow can only take light away";
        keepOnFailure(on, directional ? "shadow-directional-on" : "shadow-omni-on");
        keepOnFailure(off, directional ? "shadow-directional-off" : "shadow-omni-off");
    }
}

TEST_F(RenderFrame, NothingBeyondTheLightsReachIsDarkened)
{
    // From the world camera, everything but the top edge of the picture is the planet's side
    // turned to the camera, more than 30 units from the light: past the far plane of both
    // shadow maps. Its upper half faces the light, so a wrong shadow there would show.
    for (bool directional : {true, false}) {
        SCOPED_TRACE(directional ? "directional" : "omnidirectional");
        directionalShadow = directional;
        shadowsOn = false;
        const Image off = frame(View::world);
        shadowsOn = true;
        const Image on = frame(View::world);
        int planetPixels = 0;
        int changed = 0;
        for (int y = 0; y < 760; ++y)
            for (int x = 0; x < on.width; ++x) {
                planetPixels += near(glm::ivec3(0, 0, 25), 3)(off.at(x, y)) ? 0 : 1;
                changed += brightness(on.at(x, y)) != brightness(off.at(x, y)) ? 1 : 0;
            }
        EXPECT_GT(planetPixels, 300000) << "the planet must fill the picture";
        EXPECT_EQ(changed, 0);
        keepOnFailure(on, directional ? "reach-directional" : "reach-omni");
    }
}

TEST_F(RenderFrame, BloomSpreadsTheHeartsGlowAroundThem)
{
    nightMode = true;
    bloomOn = false;
    const Image off = frame(View::world);
    bloomOn = true;
    const Image on = frame(View::world);
    // The hearts glow red against the blue sky: find them, then look just outside them.
    auto heart = [&](int x, int y) {
        const glm::ivec3 p = off.at(x, y);
        return p.r > 120 && p.g < 60 && p.b < 60;
    };
    long redGain = 0;
    int ringPixels = 0;
    for (int y = 4; y < off.height - 4; ++y)
        for (int x = 4; x < off.width - 4; ++x) {
            if (heart(x, y))
                continue;
            bool nearHeart = false;
            for (int dy = -3; dy <= 3 && !nearHeart; ++dy)
                for (int dx = -3; dx <= 3 && !nearHeart; ++dx)
                    nearHeart = heart(x + dx, y + dy);
            if (!nearHeart)
                continue;
            ++ringPixels;
            redGain += on.at(x, y).r - off.at(x, y).r;
        }
    ASSERT_GT(ringPixels, 200) << "no heart in view";
    EXPECT_GT(static_cast<double>(redGain) / ringPixels, 10.0) << "the glow must reach past the hearts' edges";
    keepOnFailure(on, "bloom-on");
    keepOnFailure(off, "bloom-off");
}

TEST_F(RenderFrame, DayAndNightLookDifferent)
{
    const Image day = frame(View::player);
    nightMode = true;
    const Image night = frame(View::player);
    long difference = 0;
    for (size_t i = 0; i < day.rgb.size(); ++i)
        difference += std::abs(static_cast<int>(day.rgb[i]) - static_cast<int>(night.rgb[i]));
    EXPECT_GT(static_cast<double>(difference) / static_cast<double>(day.rgb.size()), 20.0);
}

TEST_F(RenderFrame, WireframeShowsMostlyBackground)
{
    struct Case {
        const char* name;
        bool fill;
        double minBackground;
        double maxBackground;
    };
    for (const Case& c : {Case{"filled", true, 0.0, 0.5}, Case{"wireframe", false, 0.6, 1.0}}) {
        SCOPED_TRACE(c.name);
        polygonFill = c.fill;
        glPolygonMode(GL_FRONT_AND_BACK, c.fill ? GL_FILL : GL_LINE);
        const Image picture = frame(View::player);
        const int background =
            countPixels(picture, PixelBox{0, 0, picture.width, picture.height}, near(glm::ivec3(0, 0, 25), 3));
        const double share = static_cast<double>(background) / (picture.width * picture.height);
        EXPECT_GE(share, c.minBackground);
        EXPECT_LE(share, c.maxBackground);
        keepOnFailure(picture, c.name);
    }
}

TEST_F(RenderFrame, DayPathFillsItsShadowMapAndLeavesTheCratesProgramReady)
{
    for (bool directional : {true, false}) {
        SCOPED_TRACE(directional ? "directional" : "omnidirectional");
        directionalShadow = directional;
        look(View::player);
        runPasses();
        // The planet's top lies straight below the light, in the middle of the 2D map and of the
        // cube's -Y face: nearer than the cleared depth, about 28 of 30 units away for the cube.
        const std::vector<float> depths = directional
                                              ? depthImage(GL_TEXTURE_2D, depthMap, GL_TEXTURE_2D)
                                              : depthImage(GL_TEXTURE_CUBE_MAP, depthCubemap,
                                                           GL_TEXTURE_CUBE_MAP_NEGATIVE_Y);
        const float middle = depths[512 * 1024 + 512];
        EXPECT_LT(middle, 0.99f);
        EXPECT_GT(middle, directional ? 0.0f : 0.85f);

        EXPECT_EQ(currentInt(GL_FRAMEBUFFER_BINDING), 0);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], 1200);
        EXPECT_EQ(viewport[3], 800);
        EXPECT_EQ(currentInt(GL_CURRENT_PROGRAM), static_cast<GLint>(shadowTextureShader.id));
        EXPECT_EQ(uniformMat4(shadowTextureShader, "view"), view);
        EXPECT_EQ(uniformMat4(shadowTextureShader, "projection"), projection);
        expectNear(uniformVec3(shadowTextureShader, "viewPos"), camera.position, "crate viewPos");
        // The heads-up text comes next: it blends, and reads unit 1 with its own texture settings.
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        glActiveTexture(GL_TEXTURE1);
        EXPECT_EQ(currentInt(GL_SAMPLER_BINDING), 0);
    }
}

TEST_F(RenderFrame, NightPathEndsOnTheCompositeAndPutsBlendingAndDepthBack)
{
    nightMode = true;
    bloomOn = false;
    look(View::player);
    runPasses();
    EXPECT_EQ(currentInt(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(currentInt(GL_CURRENT_PROGRAM), static_cast<GLint>(bloomFinalShader.id));
    EXPECT_EQ(currentInt(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    EXPECT_EQ(currentInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(pingpongColorbuffers[0]))
        << "the tenth blur pass ends in the first blur target";
    GLint flag = -1;
    glGetUniformiv(bloomFinalShader.id, glGetUniformLocation(bloomFinalShader.id, "bloom"), &flag);
    EXPECT_EQ(flag, 0);
    glGetUniformiv(blurShader.id, glGetUniformLocation(blurShader.id, "horizontal"), &flag);
    EXPECT_EQ(flag, 0) << "the last pass is vertical";
    // The frame goes on with the heads-up text, which blends over the depth-tested picture.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    glDisable(GL_BLEND);
    runPasses();
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "blending off (F9) stays off";
}

TEST_F(RenderFrame, NightLightsStandOnTheirObjectsAndSlotTwentyStaysDark)
{
    nightMode = true;
    worldAngleX = 0.4f;
    worldAngleZ = -0.3f;
    spinRotation = glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(0.0f, 1.0f, 0.0f));
    heartAlive[3] = false;
    diamondAlive[6] = false;
    look(View::world);
    // Last frame's matrices stand still; the lights must take this frame's turn.
    placeScene();
    worldAngleX = 0.5f;
    runPasses();
    struct Case {
        const char* name;
        int slot;
        const Model& item;
        bool alive;
        glm::vec3 colour;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 10; ++i) {
        cases.push_back({"diamond", i, diamonds[i], diamondAlive[i], glm::vec3(0.5f, 0.5f, 1.0f)});
        cases.push_back({"heart", i + 10, hearts[i], heartAlive[i], glm::vec3(1.0f, 0.0f, 0.0f)});
    }
    for (const Case& c : cases) {
        const std::string light = "lights[" + std::to_string(c.slot) + "]";
        SCOPED_TRACE(std::string(c.name) + " " + light);
        // Where the item is drawn in this frame, whether or not it is still there to draw.
        const glm::vec3 drawn(itemMatrix(c.item)[3]);
        expectNear(uniformVec3(bloomShader, light + ".Position"), drawn, "position");
        EXPECT_GT(glm::length(drawn - glm::vec3(c.item.getStartMatrix()[3])), 1.0f) << "the planet has turned";
        expectNear(uniformVec3(bloomShader, light + ".Color"), c.alive ? c.colour : glm::vec3(0.0f), "colour");
        if (c.alive)
            expectNear(glm::vec3(c.item.getModelMatrix()[3]), drawn, "drawn item");
    }
    // The moon and the sun were drawn in this very frame, after their lights were set.
    expectNear(uniformVec3(bloomShader, "lights[21].Position"), glm::vec3(moon.getModelMatrix()[3]), "moon light");
    expectNear(uniformVec3(bloomShader, "lights[22].Position"), glm::vec3(sun.getModelMatrix()[3]), "sun light");
    EXPECT_GT(glm::length(glm::vec3(moon.getModelMatrix()[3])), 40.0f);
    for (int slot : {21, 22})
        expectNear(uniformVec3(bloomShader, "lights[" + std::to_string(slot) + "].Color"), glm::vec3(0.5f, 0.5f, 1.0f),
                   "sky light colour");
    expectNear(uniformVec3(bloomShader, "lights[20].Position"), glm::vec3(0.0f), "slot 20");
    expectNear(uniformVec3(bloomShader, "lights[20].Color"), glm::vec3(0.0f), "slot 20");
}

TEST_F(RenderFrame, NightSkyIsDarkerThanTheDaySky)
{
    struct Case {
        const char* name;
        View view;
        PixelBox sky;  // open sky in that view, clear of the heads-up text
    };
    for (const Case& c : {Case{"player camera", View::player, PixelBox{0, 760, 900, 800}},
                          Case{"world camera", View::world, PixelBox{950, 740, 1200, 800}}}) {
        SCOPED_TRACE(c.name);
        nightMode = false;
        const Image day = frame(c.view);
        nightMode = true;
        const Image night = frame(c.view);
        const double dayBlue = meanBrightness(day, c.sky);
        const double nightBlue = meanBrightness(night, c.sky);
        EXPECT_GT(dayBlue, 10.0) << "the day sky is a deep blue, not black";
        EXPECT_LT(nightBlue, dayBlue - 5.0);
        keepOnFailure(night, std::string("night-sky-") + (c.view == View::player ? "player" : "world"));
    }
}

TEST_F(RenderFrame, ShadowEdgesAreSmoothNotGrainy)
{
    for (bool directional : {true, false}) {
        SCOPED_TRACE(directional ? "directional" : "omnidirectional");
        directionalShadow = directional;
        shadowsOn = false;
        const Image off = frame(View::player);
        shadowsOn = true;
        const Image on = frame(View::player);
        const double grain = shadowGrain(on, off);
        EXPECT_GT(grain, 0.0) << "no shadow to look at";
        // A disk of lookups turned by a different angle at every pixel scored 0.18 (2D map) and
        // 0.26 (cube); a filter that is the same at every pixel stays well below both.
        EXPECT_LT(grain, 0.12);
        keepOnFailure(on, directional ? "grain-directional" : "grain-omni");
        keepOnFailure(off, directional ? "grain-directional-off" : "grain-omni-off");
    }
}

TEST_F(RenderFrame, WireframeDrawsTheSceneAsLinesAndTheHudFilled)
{
    const PixelBox heartsCounter{1095, 695, 1160, 730};
    auto red = [](glm::ivec3 p) { return p.r > 150 && p.g < 80 && p.b < 80; };
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        nightMode = night;
        heartsLeft = 10;
        diamondsLeft = 10;
        polygonFill = true;
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        frame(View::world);
        drawHud();
        const int filledCounter = countPixels(readWindow(), heartsCounter, red);

        // As F3 leaves it: polygonFill false and the polygon mode set to lines.
        polygonFill = false;
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        frame(View::world);
        drawHud();
        const Image picture = readWindow();
        const int sky = brightness(picture.at(1190, 790));
        const int lines = countPixels(picture, PixelBox{0, 0, 1000, 800},
                                      [sky](glm::ivec3 p) { return brightness(p) > sky + 40; });
        EXPECT_GT(lines, 20000) << "the planet's edges must show";
        EXPECT_LT(lines, 1000 * 800 * 6 / 10) << "wireframe leaves most of the picture empty";
        EXPECT_GT(filledCounter, 100) << "no counter drawn";
        EXPECT_GE(countPixels(picture, heartsCounter, red), filledCounter * 9 / 10)
            << "the heads-up text must stay filled in wireframe";
        keepOnFailure(picture, night ? "wireframe-night" : "wireframe-day");
    }
}

TEST_F(RenderFrame, NoStraightSeamRunsUnderThePlayer)
{
    shadowsOn = false;
    const Image picture = frame(View::player);
    // The ground between the bottom of the picture and the player's feet, around the middle
    // column the player stands on: the mean step from one column to the next.
    auto meanStep = [&](int x) {
        double step = 0.0;
        for (int y = 0; y < 200; ++y)
            step += std::abs(brightness(picture.at(x, y)) - brightness(picture.at(x + 1, y)));
        return step / 200.0;
    };
    double around = 0.0;
    int columns = 0;
    for (int x = 500; x < 700; ++x) {
        if (x >= 595 && x <= 604)
            continue;
        around += meanStep(x);
        ++columns;
    }
    around /= columns;
    double centre = 0.0;
    for (int x = 595; x <= 604; ++x)
        centre = std::max(centre, meanStep(x));
    EXPECT_LT(centre, 3.0 * around + 2.0) << "a straight line runs down the middle under the player";
    keepOnFailure(picture, "seam");
}

TEST_F(RenderFrame, TimingPanelTimesThePassesOfThePathOnlyWhileShown)
{
    struct Case {
        const char* name;
        bool night;
        std::vector<TimedPass> timed;  // the passes of that path, besides the text
    };
    const std::vector<Case> cases = {
        {"day", false, {TimedPass::depth, TimedPass::lit}},
        {"night", true, {TimedPass::nightScene, TimedPass::blur, TimedPass::composite}},
    };
    // T opens the panel and prints nothing: the console keeps to the game's messages.
    bool tDown = true;
    static bool* tHeld = nullptr;
    tHeld = &tDown;
    keyStateReader = [](int key) { return key == GLFW_KEY_T && *tHeld ? GLFW_PRESS : GLFW_RELEASE; };
    ::testing::internal::CaptureStdout();
    pollTimingPanelKey();
    tDown = false;
    pollTimingPanelKey();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ASSERT_TRUE(timingPanelOn);
    auto pressT = [&] {
        tDown = true;
        pollTimingPanelKey();
        tDown = false;
        pollTimingPanelKey();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nightMode = c.night;
        pressT();  // closed and opened again: a fresh start, with nothing of the other path
        pressT();
        ASSERT_TRUE(timingPanelOn);
        // The timestamps are read back some frames later, so the second closes after enough
        // frames for the oldest to be read, and not before, however slow the frames.
        passTimings.secondStart = glfwGetTime() + 3600.0;
        const double opened = glfwGetTime();
        for (int f = 0; f < timedFramesInFlight + 1; ++f) {
            look(View::player);
            runPasses();
            beginPassTiming(TimedPass::text);
            drawHud();
            endPassTiming();
            glFinish();  // as the swap does: the next frame starts when this one is on screen
            if (f == timedFramesInFlight)
                passTimings.secondStart = glfwGetTime() - 2.0;  // this collect closes the second
            collectPassTimings();
        }
        // The frame row is the wall clock's frame, whatever the game's step (held at 20 ms here),
        // and the passes, timed by the renderer, fit in it.
        EXPECT_GT(passTimings.averageFrameMs, 0.0);
        EXPECT_LE(passTimings.averageFrameMs, (glfwGetTime() - opened) * 1000.0);
        double passesMs = 0.0;
        for (double average : passTimings.averageMs)
            passesMs += std::max(average, 0.0);
        EXPECT_GT(passesMs, 0.0);
        EXPECT_LE(passesMs, 1.25 * passTimings.averageFrameMs) << "the passes must add up within the frame";
        for (int p = 0; p < timedPassCount; ++p) {
            const TimedPass pass = static_cast<TimedPass>(p);
            const bool ran = pass == TimedPass::text ||
                             std::find(c.timed.begin(), c.timed.end(), pass) != c.timed.end();
            EXPECT_EQ(passTimings.averageMs[p] >= 0.0, ran) << timingPanelRow(pass, passTimings.averageMs[p]);
        }
    }
    // Closed, the panel starts no query at all.
    tDown = true;
    pollTimingPanelKey();
    EXPECT_FALSE(timingPanelOn);
    beginPassTiming(TimedPass::lit);
    EXPECT_EQ(passTimings.activePass, -1);
    GLint running = -1;
    glGetQueryiv(GL_TIME_ELAPSED, GL_CURRENT_QUERY, &running);
    EXPECT_EQ(running, 0);
    endPassTiming();
    tDown = false;
    pollTimingPanelKey();
}

} // namespace
