// A bot that plays like a person who reads the screen: it turns toward where the guide's arrow
// points, holds a key only while the item is far, taps (at most 0.1 s) when it is near, jumps
// when the ring lights up and goes round what the blocked notice names. It must win from the
// start within 150 key presses and jumps at 5, 10 and 60 frames a second, on the shipped scene
// with the real scene pass and rules.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "aids/blocked_notice.h"
#include "aids/globals.h"
#include "aids/item_guide.h"
#include "aids/player_aids.h"
#include "aids/round.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/scene_setup.h"
#include "game/globals.h"
#include "gl_env.h"
#include "input/controls.h"
#include "input/globals.h"
#include "input/tap_step.h"
#include "scene/path_sweep.h"
#include "scene/scene_pass.h"
#include "scene_state.h"

namespace {

std::set<int> heldKeys;
int scriptedKey(int code) { return heldKeys.count(code) ? GLFW_PRESS : GLFW_RELEASE; }
int noButton(int) { return GLFW_RELEASE; }

constexpr float longestTap = 0.1f;   // seconds a tap may last
constexpr float holdBeyond = 0.8f;   // ground units: farther than this the bot holds the keys
constexpr float holdUntil = 0.55f;   // and lets go once this near
constexpr int inputBudget = 150;

bool linked(const Shader& s)
{
    GLint status = 0;
    if (glIsProgram(s.id))
        glGetProgramiv(s.id, GL_LINK_STATUS, &status);
    return status != 0;
}

int itemsLeft()
{
    int left = 0;
    for (int i = 0; i < 10; ++i)
        left += heartAlive[i] + diamondAlive[i];
    return left;
}

class TapBotTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        guard = std::make_unique<SceneStateGuard>();
        savedButtons = buttonStateReader;
        clearSceneLists();
        setUpScene();
        keyStateReader = scriptedKey;
        buttonStateReader = noButton;
        heldKeys.clear();
        ASSERT_TRUE(linked(shadowMappingShader)) << "the lit program of Shader/ does not link";
        glViewport(0, 0, 300, 200);
        frameSeconds = 1.0f / static_cast<float>(GetParam());
        roundSeconds = 0.0f;
        roundWon = false;
        lastTurnSign[0] = lastTurnSign[1] = 0;
    }

    void TearDown() override
    {
        buttonStateReader = savedButtons;
        glViewport(0, 0, 1200, 800);
        roundSeconds = 0.0f;
        roundWon = false;
        guard.reset();
    }

    // One frame as the game plays it by day, at a fixed step; then the guide reads the result,
    // as the screen of the next frame shows it.
    void playFrame(const std::set<int>& keys)
    {
        heldKeys = keys;
        deltaTime = frameSeconds;
        markFrameStart();
        rememberTurnBeforeInput();
        processInput();
        limitFirstFrameOfPress();
        updatePlayerAids();
        chooseShadowPrograms();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        updateLightTransforms();
        stepJump();
        sweepRulesAlongFramePath();
        updateCameraMatrices();
        for (Shader* pass : {&shadowMappingDepthShader, &shadowMappingShader}) {
            pass->use();
            pass->setMat4("projection", projection);
            pass->setMat4("view", view);
            pass->setMat4("lightSpaceMatrix", lightSpaceMatrix);
            renderScene(*pass);
        }
        animateSky();
        countCollectibles();
        updateRound();
        updateBlockedNotice();
        updateItemGuide();
        ++frames;
    }

    void land()
    {
        while (jumping)
            playFrame({});
    }

    // The keys a person presses for the arrow's direction (x to the side, y ahead): both keys of
    // a diagonal from afar, near only those the arrow clearly shows.
    std::set<int> keysFor(glm::vec2 way, float diagonal) const
    {
        std::set<int> keys;
        if (way.y > diagonal)
            keys.insert(GLFW_KEY_W);
        if (way.y < -diagonal)
            keys.insert(GLFW_KEY_S);
        if (way.x > diagonal)
            keys.insert(GLFW_KEY_D);
        if (way.x < -diagonal)
            keys.insert(GLFW_KEY_A);
        for (int k : blockedKeys)
            keys.erase(k);
        if (keys.empty()) {
            // Every key toward it is blocked: step round the obstacle, square to the way, always
            // to the same side, and try the way again from there.
            if (sidestep == 0)
                sidestep = std::fabs(way.x) > std::fabs(way.y) ? (way.y >= 0.0f ? GLFW_KEY_W : GLFW_KEY_S)
                                                              : (way.x >= 0.0f ? GLFW_KEY_D : GLFW_KEY_A);
            keys.insert(sidestep);
        }
        return keys;
    }

    // Presses keys for `seconds` (at least one frame), then lets go for a frame.
    void press(const std::set<int>& keys, float seconds, bool jumpAlong)
    {
        presses += static_cast<int>(keys.size()) + (jumpAlong ? 1 : 0);
        const int n = std::max(1, static_cast<int>(std::floor(seconds / frameSeconds + 1e-4f)));
        for (int f = 0; f < n; ++f) {
            std::set<int> held = keys;
            if (jumpAlong && f == 0)
                held.insert(GLFW_KEY_SPACE);
            playFrame(held);
        }
        playFrame({});
    }

    // Holds the keys while the guided item stays far and the way keeps its sense.
    void hold(const std::set<int>& keys, bool jumpAlong)
    {
        presses += static_cast<int>(keys.size()) + (jumpAlong ? 1 : 0);
        const int item = guidedItem;
        const glm::vec2 way = guidedDirection;
        float best = guidedDistance;
        int still = 0;
        for (int f = 0; f < 2000; ++f) {
            std::set<int> held = keys;
            if (jumpAlong)
                held.insert(GLFW_KEY_SPACE);
            playFrame(held);
            if (guidedItem != item || guidedDistance < holdUntil || glm::dot(guidedDirection, way) < 0.3f)
                break;
            if (guidedDistance < best - 1e-3f) {
                best = guidedDistance;
                still = 0;
            } else if (++still * frameSeconds > 0.5f) {
                break;  // the planet stopped turning: something blocks
            }
        }
        playFrame({});
    }

    void noteWhatBlocks(const std::set<int>& keys)
    {
        if (blockedNoticeSeconds <= 0.0f)
            return;
        if (blockingObstacle == "Tree")
            jumpNext = true;
        else
            blockedKeys.insert(keys.begin(), keys.end());
    }

    std::unique_ptr<SceneStateGuard> guard;
    KeyStateReader savedButtons = nullptr;
    float frameSeconds = 1.0f / 60.0f;
    int frames = 0;
    int presses = 0;  // every key pressed (a chord of two counts two) and every jump
    int jumps = 0;
    int missedJumps = 0;
    std::set<int> blockedKeys;
    mutable int sidestep = 0;  // the key that steps round an obstacle for the guided item
    bool jumpNext = false;
};

TEST_P(TapBotTest, WinsFromTheStartByTappingTowardTheCues)
{
    playFrame({});
    const float ground = world.getBoundingBox().getMax().y * objectScale;
    int lastItem = -1;
    int firstItemPresses = -1;
    int threeItemsPresses = -1;
    while (itemsLeft() > 0 && presses < 3 * inputBudget) {
        if (guidedItem != lastItem) {
            lastItem = guidedItem;
            blockedKeys.clear();
            sidestep = 0;
        }
        if (guidedJumpCollects) {
            const int before = itemsLeft();
            ++presses;
            ++jumps;
            playFrame({GLFW_KEY_SPACE});
            land();
            if (itemsLeft() == before)
                ++missedJumps;
        } else {
            const bool far = guidedDistance > holdBeyond;
            const std::set<int> keys = keysFor(guidedDirection, far ? 0.38f : 0.55f);
            const bool jumpAlong = jumpNext;
            jumpNext = false;
            if (far) {
                hold(keys, jumpAlong);
            } else {
                // A tap as long as the way left would take, never longer than a tap may be.
                const float seconds = guidedDistance / (ground * rotationSpeed);
                press(keys, std::min(longestTap, seconds), jumpAlong);
            }
            if (keys.count(sidestep) && keys.size() == 1)
                blockedKeys.clear();  // stepped round: the way may be open from here
            noteWhatBlocks(keys);
            land();
        }
        if (firstItemPresses < 0 && itemsLeft() <= 19)
            firstItemPresses = presses;
        if (threeItemsPresses < 0 && itemsLeft() <= 17)
            threeItemsPresses = presses;
    }
    std::cout << "[ bot ] " << GetParam() << " fps: " << 20 - itemsLeft() << " items with " << presses
              << " key presses and jumps (" << jumps << " jumps, " << missedJumps << " jumps the lit ring promised in vain); first item after "
              << firstItemPresses << ", three after " << threeItemsPresses << "; " << frames * frameSeconds
              << " s of play" << std::endl;
    EXPECT_EQ(itemsLeft(), 0);
    EXPECT_LE(presses, inputBudget);
    EXPECT_EQ(missedJumps, 0) << "the ring lit up where a jump did not collect";
    EXPECT_TRUE(roundWon);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TapBotTest, ::testing::Values(5, 10, 60),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; });

} // namespace
