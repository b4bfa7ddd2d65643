// The game can be won by playing it: the shipped scene, the real scene pass and rules, and a
// bot that holds W, A, S, D and Space through the controls to reach and jump under every item.
// A second test walks into a tree, the mountain and the pyramid and is turned back.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "state/aids.h"
#include "app/frame.h"
#include "state/app.h"
#include "app/render_passes.h"
#include "app/render_targets.h"
#include "app/scene_setup.h"
#include "frame_pixels.h"
#include "state/game.h"
#include "gl_env.h"
#include "played_frame.h"
#include "input/tap_step.h"
#include "state/input.h"
#include "scene/path_sweep.h"
#include "scene/scene_pass.h"
#include "scene_state.h"
#include "text/text_renderer.h"

namespace {

constexpr float pi = 3.14159265f;
constexpr float jumpSeconds = 1.7f;  // longer than a whole jump, which takes about 1.4 s

int scriptedKey(int code) { return heldKeys.count(code) ? GLFW_PRESS : GLFW_RELEASE; }
int noButton(int) { return GLFW_RELEASE; }
int rightButtonHeld(int button) { return button == GLFW_MOUSE_BUTTON_RIGHT ? GLFW_PRESS : GLFW_RELEASE; }

bool linked(const Shader& s)
{
    GLint status = 0;
    if (glIsProgram(s.id))
        glGetProgramiv(s.id, GL_LINK_STATUS, &status);
    return status != 0;
}

// Stands in for a pass program whose shader files are not there yet: what the test proves is
// the scene pass, its records and the rules, not the look.
Shader plainProgram()
{
    const std::string dir = scratchDirectory("win-program");
    writeFile(dir + "/plain.vert",
              "#version 330 core\nlayout (location = 0) in vec3 aPos;\nuniform mat4 model;\nuniform mat4 view;\n"
              "uniform mat4 projection;\nvoid main() { gl_Position = projection * view * model * vec4(aPos, 1.0); }\n");
    writeFile(dir + "/plain.frag",
              "#version 330 core\nout vec4 FragColor;\nuniform vec3 modelColor;\n"
              "void main() { FragColor = vec4(modelColor, 1.0); }\n");
    return Shader((dir + "/plain.vert").c_str(), (dir + "/plain.frag").c_str());
}

// The item's foot on the planet, before the planet turns: the origin of its placement.
glm::vec3 footOf(const Model& m) { return glm::vec3(m.getStartMatrix()[3]); }

struct Angles {
    float x;
    float z;
};

// The planet angles that bring a point q of the planet under the player: q must end up on the
// player's own axis, which the player's -10 degree tilt about x leans slightly ahead (-z).
// There are two solutions, half a turn of z apart.
Angles alignUnderPlayer(const glm::vec3& q, int solution)
{
    const float az = std::atan2(q.x, q.y) + static_cast<float>(solution) * pi;
    const float uy = q.x * std::sin(az) + q.y * std::cos(az);
    const float ax = glm::radians(-10.0f) - std::atan2(q.z, uy);
    return {ax, az};
}

// Angles are not wrapped: aim for the equivalent target nearest to where the planet is.
float nearestEquivalent(float target, float current)
{
    return target + 2.0f * pi * std::round((current - target) / (2.0f * pi));
}

Angles nearestEquivalent(Angles target)
{
    return {nearestEquivalent(target.x, worldAngleX), nearestEquivalent(target.z, worldAngleZ)};
}

float travel(Angles to) { return std::fabs(to.x - worldAngleX) + std::fabs(to.z - worldAngleZ); }

// The frame step is the test's parameter: the game must be winnable at 60 frames a second and
// at the few frames a second of the night path on a software renderer.
class PlayingTest : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override
    {
        guard = std::make_unique<SceneStateGuard>();
        savedButtons = buttonStateReader;
        clearSceneLists();
        setUpScene();  // the shipped shaders and models, from the repository root
        keyStateReader = scriptedKey;
        buttonStateReader = noButton;
        heldKeys.clear();
        depthPass = linked(shadowMappingDepthShader) ? shadowMappingDepthShader : plainProgram();
        litPass = linked(shadowMappingShader) ? shadowMappingShader : plainProgram();
        if (!linked(shadowMappingShader))
            std::cout << "[ note ] no linked lit program in Shader/: passes use a plain program" << std::endl;
        glViewport(0, 0, 300, 200);  // the rules do not care about the picture's size
        frames = 0;
        roundSeconds = 0.0f;
        roundWon = false;
        frameSeconds = GetParam();
        jumpFrames = static_cast<int>(jumpSeconds / frameSeconds) + 1;
    }

    void TearDown() override
    {
        buttonStateReader = savedButtons;
        glViewport(0, 0, 1200, 800);
        roundSeconds = 0.0f;
        roundWon = false;
        guard.reset();
    }

    // One frame of the game at a fixed time step, the game's own (stepFrame): the controls read
    // the scripted keys and the aids after them (the first frame of a press turns by the tap
    // step), the jump steps, the rules are asked along the frame's path, and the scene pass runs
    // twice (depth, then lit), each time rebuilding the records and running the rules; then the
    // counts and the round. No glide is started: this bot holds its keys.
    void playFrame(const std::set<int>& keys)
    {
        heldKeys = keys;
        stepFrame(frameSeconds, [this] { runRulePasses(depthPass, litPass); });
        ++frames;
    }

    // The next frame as the game draws it, real passes and heads-up text at full size: with
    // nothing left it must be the win screen and nothing else. VELMORA_SCREENSHOT_DIR keeps it.
    void expectWinScreen()
    {
        if (depthMapFBO == 0) {
            createShadowTargets();
            createBloomTargets();
        }
        if (textRenderer.vao == 0)
            textRenderer.init(1200.0f, 800.0f);
        GamePipelineState state;
        glViewport(0, 0, 1200, 800);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stepFrame(frameSeconds);  // the game's own passes, by day
        overlaysStage();
        const Image frame = readWindow();
        if (const char* dir = std::getenv("VELMORA_SCREENSHOT_DIR"))
            saveImage(frame, std::string(dir) + "/win.ppm");

        const PixelBox winText{580, 380, 840, 520};
        const PixelBox escText{490, 285, 900, 340};
        EXPECT_GT(countPixels(frame, winText, near({0, 255, 0})), 500) << "no green \"Win!\" at the centre";
        EXPECT_GT(countPixels(frame, escText, near({128, 128, 128})), 100) << "no grey Esc line";
        // Under them, the round's time, the best time once a round has been won, and how to play
        // again; the lines start where "Win!" starts, so the best time reaches past its right edge.
        const PixelBox roundEnd{490, 175, 1000, 270};
        EXPECT_GT(countPixels(frame, roundEnd, near({242, 242, 242}, 20)), 100) << "no time of the round";
        EXPECT_EQ(countStrayPixels(frame, {winText, escText, roundEnd}, near({0, 0, 26}, 4)), 0)
            << "something of the scene or the counters shows through the win screen";
        EXPECT_TRUE(roundWon);
        // The clock stops at the last collect; the bot lands from its jump after it.
        const float played = static_cast<float>(frames) * frameSeconds;
        EXPECT_LE(roundSeconds, played + 1e-3f * played) << "the round's time is its time of play";
        EXPECT_GT(roundSeconds, 0.9f * played) << "the round's time is its time of play";
    }

    // Keys that turn the planet toward the target on the allowed axes; W raises the x angle and
    // D the z angle. Within half a step an axis counts as there.
    std::set<int> steeringKeys(Angles target, bool moveX, bool moveZ) const
    {
        const float halfStep = 0.5f * frameSeconds * rotationSpeed;
        std::set<int> keys;
        if (moveX && target.x - worldAngleX > halfStep)
            keys.insert(GLFW_KEY_W);
        if (moveX && worldAngleX - target.x > halfStep)
            keys.insert(GLFW_KEY_S);
        if (moveZ && target.z - worldAngleZ > halfStep)
            keys.insert(GLFW_KEY_D);
        if (moveZ && worldAngleZ - target.z > halfStep)
            keys.insert(GLFW_KEY_A);
        return keys;
    }

    // Walks toward target with one route; jumps along once something stands in the way (trees
    // block only near the ground). False when the planet stops turning for two seconds.
    bool walk(Angles target, bool moveX, bool moveZ)
    {
        bool jumpAlong = false;
        float best = travel(target);
        int sinceProgress = 0;
        while (true) {
            std::set<int> keys = steeringKeys(target, moveX, moveZ);
            if (keys.empty())
                return true;
            if (jumpAlong)
                keys.insert(GLFW_KEY_SPACE);
            playFrame(keys);
            const float left = travel(target);
            if (left < best - 0.5f * frameSeconds * rotationSpeed) {
                best = left;
                sinceProgress = 0;
            } else if (++sinceProgress == 20) {
                ++blockedStretches;
                jumpAlong = true;
            } else if (sinceProgress > 120) {
                return false;
            }
        }
    }

    void landFromJump()
    {
        for (int n = 0; n < jumpFrames && jumping; ++n)
            playFrame({});
    }

    // Reaches the item by the shortest route that is not blocked for good, then stands under it
    // and jumps. Routes: both axes together, x first, z first; for each of the two solutions.
    bool collect(const Model& item, const bool& alive)
    {
        landFromJump();
        Angles targets[2] = {nearestEquivalent(alignUnderPlayer(footOf(item), 0)),
                             nearestEquivalent(alignUnderPlayer(footOf(item), 1))};
        if (travel(targets[1]) < travel(targets[0]))
            std::swap(targets[0], targets[1]);
        for (const Angles& target : targets) {
            bool arrived = walk(target, true, true) || (walk(target, true, false) && walk(target, false, true)) ||
                           (walk(target, false, true) && walk(target, true, false));
            if (!alive) {
                ++metOnTheWay;
                return true;
            }
            if (!arrived) {
                ++routeChanges;
                continue;
            }
            landFromJump();
            playFrame({GLFW_KEY_SPACE});
            landFromJump();
            if (!alive || (slowFrames() && tapUnder(target, alive)))
                return true;
        }
        return !alive;
    }

    bool slowFrames() const { return frameSeconds > longestRuleStep + 1e-4f; }

    // On slow frames a held key turns the planet by a whole frame's step, so the planet stops
    // only on a lattice of angles around where it stands, and the item may lie between its
    // points. The first frame of a press turns by the tap step only: taps, each let go before
    // the next, bring the player under the item as a player would, and a jump there collects it.
    bool tapUnder(Angles target, const bool& alive)
    {
        const float tap = std::min(frameSeconds, longestTapSeconds) * rotationSpeed;
        for (int n = 0; n < 100; ++n) {
            std::set<int> keys;
            if (target.x - worldAngleX > 0.5f * tap)
                keys.insert(GLFW_KEY_W);
            if (worldAngleX - target.x > 0.5f * tap)
                keys.insert(GLFW_KEY_S);
            if (target.z - worldAngleZ > 0.5f * tap)
                keys.insert(GLFW_KEY_D);
            if (worldAngleZ - target.z > 0.5f * tap)
                keys.insert(GLFW_KEY_A);
            if (keys.empty())
                break;
            playFrame(keys);
            playFrame({});
            ++taps;
        }
        landFromJump();
        playFrame({GLFW_KEY_SPACE});
        landFromJump();
        ++tapApproaches;
        return !alive;
    }

    std::unique_ptr<SceneStateGuard> guard;
    KeyStateReader savedButtons = nullptr;
    Shader depthPass;
    Shader litPass;
    float frameSeconds = 1.0f / 60.0f;
    int jumpFrames = 0;
    int frames = 0;
    int blockedStretches = 0;
    int routeChanges = 0;
    int metOnTheWay = 0;  // touched while walking or jumping along, before the stop under it
    int tapApproaches = 0;  // items between lattice points, reached by taps
    int taps = 0;
};

// Which item to fetch next: the one the planet needs to turn least to bring under the player.
struct Target {
    const char* kind;
    int index;
    const Model* model;
    const bool* alive;
};

TEST_P(PlayingTest, EveryHeartAndDiamondCanBeCollectedByPlaying)
{
    ASSERT_EQ(trees.size(), 10u);
    ASSERT_FALSE(world.getMeshes().empty()) << "no planet model in Persistence/Objects";
    std::vector<Target> left;
    for (int i = 0; i < 10; ++i) {
        left.push_back({"heart", i, &hearts[i], &heartAlive[i]});
        left.push_back({"diamond", i, &diamonds[i], &diamondAlive[i]});
    }
    // On a slow machine a player turns the planet slower, for finer steps: one right click.
    if (slowFrames()) {
        buttonStateReader = rightButtonHeld;
        playFrame({});
        buttonStateReader = noButton;
        playFrame({});
        ASSERT_EQ(rotationSpeed, 0.25f);
    }
    std::vector<std::string> failed;
    while (!left.empty()) {
        size_t next = 0;
        float nearest = 1e9f;
        for (size_t k = 0; k < left.size(); ++k) {
            for (int solution : {0, 1}) {
                const float t = travel(nearestEquivalent(alignUnderPlayer(footOf(*left[k].model), solution)));
                if (t < nearest) {
                    nearest = t;
                    next = k;
                }
            }
        }
        const Target target = left[next];
        left.erase(left.begin() + static_cast<long>(next));
        if (!*target.alive) {
            ++metOnTheWay;  // collected on the way to another
            continue;
        }
        if (!collect(*target.model, *target.alive))
            failed.push_back(std::string(target.kind) + " " + std::to_string(target.index));
    }

    EXPECT_TRUE(failed.empty()) << "not collected: " << ::testing::PrintToString(failed);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(heartAlive[i]) << "heart " << i;
        EXPECT_FALSE(diamondAlive[i]) << "diamond " << i;
    }
    EXPECT_EQ(heartsLeft, 0);
    EXPECT_EQ(diamondsLeft, 0);
    EXPECT_TRUE(particlesActive);
    expectWinScreen();
    std::cout << "[ bot ] frame step " << frameSeconds << " s: all items after " << frames << " frames (" << frames * frameSeconds << " s of play), "
              << blockedStretches << " blocked stretches, " << routeChanges << " route changes, " << metOnTheWay
              << " items met on the way, " << tapApproaches << " items reached by " << taps << " taps" << std::endl;
}

TEST_P(PlayingTest, TreesTheMountainAndThePyramidTurnThePlanetBack)
{
    struct Obstacle { const char* name; const Model* model; float recordLift; float tolerance; bool jumpable; };
    const Obstacle obstacles[] = {
        {"Tree", &trees[0], 1.0f, 0.3f, true},
        {"Mountain", &mountain, 2.5f, 2.7f, false},
        {"Pyramid", &pyramid, 2.0f, 3.0f, false},
    };
    // Draw once so every model holds its matrix with the planet unturned.
    worldAngleX = worldAngleZ = 0.0f;
    playFrame({});
    const float step = frameSeconds * rotationSpeed;
    for (const Obstacle& o : obstacles) {
        SCOPED_TRACE(o.name);
        // The obstacle's record point in planet coordinates: where the rules look for it.
        const glm::mat4 lift = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, o.recordLift, 0.0f));
        const glm::mat4 planetFrame = glm::inverse(worldRotation) * o.model->getModelMatrix() * lift;
        const Angles at = alignUnderPlayer(glm::vec3(planetFrame[3]), 0);
        // Start well before it and walk toward it with W held, as a player would.
        worldAngleX = at.x - 0.6f;
        worldAngleZ = at.z;
        landFromJump();
        const float start = worldAngleX;
        float stoppedAt = start;
        int stillFrames = 0;
        const int walkFrames = static_cast<int>(1.2f / step);  // enough to pass it twice over
        // One frame more: the press's first frame turns by the tap step only.
        for (int n = 0; n < walkFrames + 1; ++n) {
            const float before = worldAngleX;
            playFrame({GLFW_KEY_W});
            if (worldAngleX <= before) {
                ++stillFrames;
                stoppedAt = worldAngleX;
            }
        }
        // Without the rules the planet would have turned 1.2 rad; it stops short of the obstacle.
        EXPECT_GE(stillFrames, walkFrames / 2);
        EXPECT_LT(worldAngleX, at.x);
        EXPECT_EQ(worldAngleX, stoppedAt);

        // What stops it is this obstacle: one more step with no key held (nothing turned back)
        // puts the player's record within its tolerance. On slow frames the turn already ends
        // at the last point the rules were asked about before the obstacle.
        const bool sweepsAlong = frameSeconds > longestRuleStep + 1e-4f;
        worldAngleX += sweepsAlong ? step * longestRuleStep / frameSeconds : step;
        playFrame({});
        const BoxRecord* playerRecord = nullptr;
        bool touches = false;
        for (const BoxRecord& r : boundingBoxes) {
            if (r.getName() == "Player")
                playerRecord = &r;
        }
        ASSERT_NE(playerRecord, nullptr);
        for (const BoxRecord& r : boundingBoxes) {
            if (r.getName() == o.name && (r.getIndex() == -1 || r.getIndex() == 0))
                touches |= intersects(*playerRecord, r, o.tolerance);
        }
        EXPECT_TRUE(touches);
        // From inside the contact, W turns the planet back: one step forward by the controls,
        // one back by each of the frame's two passes. On slow frames, where the rules are also
        // asked along the way, it still ends behind where it was.
        const float inside = worldAngleX;
        lastTurnSign[0] = 1;  // W held through the frames before, as by a player walking into it
        playFrame({GLFW_KEY_W});
        if (sweepsAlong)
            EXPECT_LT(worldAngleX, inside);
        else
            EXPECT_NEAR(worldAngleX, inside - step, 1e-5f);

        // Jumping along carries the player over a tree, never over the mountain or the pyramid.
        for (int n = 0; n < walkFrames / 2; ++n)
            playFrame({GLFW_KEY_W, GLFW_KEY_SPACE});
        EXPECT_EQ(worldAngleX > at.x, o.jumpable);
        landFromJump();
    }
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, PlayingTest, ::testing::Values(1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 10.0f, 0.25f),
                         [](const ::testing::TestParamInfo<float>& p) {
                             return std::to_string(static_cast<int>(1.0f / p.param + 0.5f)) + "fps";
                         });

} // namespace
