// A bot that plays like a person who reads the screen, with taps only (no press longer than
// 0.1 s): far from the item the arrow points to it taps the arrow's main way and lets the glide
// carry it until it stands level with the item, then the other way; near, it taps small steps
// toward the arrow; it jumps when the ring lights up, jumps along when the blocked notice names a
// tree and goes round what else it names. It must win from the start within 45 taps and jumps
// at 5, 10 and 60 frames a second, on the shipped scene with the real scene pass and rules.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "aids/glide.h"
#include "aids/blocked_notice.h"
#include "state/aids.h"
#include "aids/item_guide.h"
#include "state/app.h"
#include "app/scene_setup.h"
#include "state/game.h"
#include "state/input.h"
#include "input/tap_step.h"
#include "played_frame.h"
#include "scene_state.h"
#include "text/notices.h"

namespace {


constexpr float longestTap = 0.1f;  // seconds a tap may last
constexpr int inputBudget = 45;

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

// The key for a way on the ground: x to the player's side, y ahead.
int keyFor(const glm::vec2& way)
{
    if (std::fabs(way.y) >= std::fabs(way.x))
        return way.y >= 0.0f ? GLFW_KEY_W : GLFW_KEY_S;
    return way.x >= 0.0f ? GLFW_KEY_D : GLFW_KEY_A;
}

glm::vec2 wayOf(int key)
{
    switch (key) {
    case GLFW_KEY_W: return {0.0f, 1.0f};
    case GLFW_KEY_S: return {0.0f, -1.0f};
    case GLFW_KEY_D: return {1.0f, 0.0f};
    default: return {-1.0f, 0.0f};
    }
}

class TapBotTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        play = std::make_unique<ScriptedPlay>();
        ASSERT_TRUE(linked(shadowMappingShader)) << "the lit program of Shader/ does not link";
        frameSeconds = 1.0f / static_cast<float>(GetParam());
    }

    void TearDown() override { play.reset(); }

    void playFrame(const std::set<int>& keys)
    {
        heldKeys = keys;
        const glm::vec2 before(worldAngleX, worldAngleZ);
        playFixedFrame(frameSeconds);
        planetTurned = glm::vec2(worldAngleX, worldAngleZ) != before;
        ++frames;
    }

    // What a person sees after letting go: the planet glides on or stands still. The bot waits
    // until it has stood still for two frames and the player is back on the ground.
    void waitUntilStill()
    {
        int still = 0;
        for (int f = 0; f < 100000 && (still < 2 || jumping); ++f) {
            playFrame({});
            still = planetTurned ? 0 : still + 1;
        }
    }

    // Presses the keys (and Space in the first frame when asked) for `seconds`, at least one
    // frame and never longer than a tap, then lets go and watches until the planet stands.
    void tap(const std::set<int>& keys, float seconds, bool jumpAlong)
    {
        presses += static_cast<int>(keys.size()) + (jumpAlong ? 1 : 0);
        jumps += jumpAlong ? 1 : 0;
        const int n = std::max(1, static_cast<int>(std::floor(std::min(seconds, longestTap) / frameSeconds + 1e-4f)));
        longestPress = std::max(longestPress, static_cast<float>(n - 1) * frameSeconds);
        for (int f = 0; f < n; ++f) {
            std::set<int> held = keys;
            if (jumpAlong && f == 0)
                held.insert(GLFW_KEY_SPACE);
            playFrame(held);
        }
        waitUntilStill();
    }

    // The way a key moves the player as far as the bot has seen: A and D swap over where the
    // planet's x turn has tipped the z axis past the player.
    glm::vec2 seenWayOf(int key) const
    {
        const glm::vec2 w = wayOf(key);
        return sidesSwapped ? glm::vec2(-w.x, w.y) : w;
    }

    // Far from the item: the key (or, once every key has failed here, the pair of keys) whose
    // way leads most directly along the arrow, of those not yet tried in vain from here.
    std::set<int> farKeys(const glm::vec2& way) const
    {
        std::vector<std::set<int>> choices;
        for (int k : {GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_A, GLFW_KEY_D})
            choices.push_back({k});
        for (int ahead : {GLFW_KEY_W, GLFW_KEY_S}) {
            for (int side : {GLFW_KEY_A, GLFW_KEY_D})
                choices.push_back({ahead, side});
        }
        auto alongArrow = [&](const std::set<int>& keys) {
            glm::vec2 w(0.0f);
            for (int k : keys)
                w += seenWayOf(k);
            return glm::dot(glm::normalize(w), way);
        };
        std::set<int> best;
        float bestScore = -1e9f;
        for (const std::set<int>& keys : choices) {
            const bool tried = keys.size() == 1 ? failedKeys.count(*keys.begin()) > 0 : failedChords.count(keys) > 0;
            // A pair only once every single key has been tried in vain.
            const float score = alongArrow(keys) - (keys.size() > 1 && failedKeys.size() < 4 ? 10.0f : 0.0f);
            if (!tried && score > bestScore) {
                best = keys;
                bestScore = score;
            }
        }
        return best;
    }

    // After a far tap: a glide shows as the item coming nearer by more than a step or two.
    void noteWhetherItLed(const std::set<int>& keys, int item, float distanceBefore, float step)
    {
        if (guidedItem != item || guidedDistance < distanceBefore - 2.0f * step) {
            failedKeys.clear();
            failedChords.clear();
            return;
        }
        if (keys.size() > 1) {
            failedChords.insert(keys);
            return;
        }
        const int key = *keys.begin();
        failedKeys.insert(key);
        // A side key that led away: the other side key probably leads there now.
        if ((key == GLFW_KEY_A || key == GLFW_KEY_D) && !noticeShown(blockedNoticeName))
            sidesSwapped = !sidesSwapped;
    }

    // Near: the keys the arrow clearly shows.
    static std::set<int> nearKeys(const glm::vec2& way)
    {
        std::set<int> keys;
        if (way.y > 0.55f)
            keys.insert(GLFW_KEY_W);
        if (way.y < -0.55f)
            keys.insert(GLFW_KEY_S);
        if (way.x > 0.55f)
            keys.insert(GLFW_KEY_D);
        if (way.x < -0.55f)
            keys.insert(GLFW_KEY_A);
        return keys;
    }

    // A tree is jumped over (once per item); the way is tried again with a jump along.
    bool treeInTheWay()
    {
        if (!noticeShown(blockedNoticeName) || blockingObstacle != "Tree" || treeJumpTried)
            return false;
        jumpNext = true;
        treeJumpTried = true;
        return true;
    }

    std::unique_ptr<ScriptedPlay> play;
    float frameSeconds = 1.0f / 60.0f;
    int frames = 0;
    bool planetTurned = false;
    int presses = 0;  // every key pressed (a chord of two counts two) and every jump
    int jumps = 0;
    int missedJumps = 0;
    float longestPress = 0.0f;  // from the first frame a key was read pressed to the last
    std::set<int> failedKeys;              // single keys tried in vain from where the player stands
    std::set<std::set<int>> failedChords;  // pairs tried in vain from there
    bool sidesSwapped = false;
    bool jumpNext = false;
    bool treeJumpTried = false;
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
            failedKeys.clear();
            failedChords.clear();
            treeJumpTried = false;
        }
        if (guidedJumpCollects) {
            const int before = itemsLeft();
            ++presses;
            ++jumps;
            playFrame({GLFW_KEY_SPACE});
            waitUntilStill();
            if (itemsLeft() == before)
                ++missedJumps;
        } else {
            const bool jumpAlong = jumpNext;
            jumpNext = false;
            const glm::vec2 way = guidedDirection;
            const int item = guidedItem;
            const float distance = guidedDistance;
            const bool far = distance > jumpReach;
            std::set<int> keys;
            float seconds = frameSeconds;
            if (far) {
                keys = farKeys(way);
                if (keys.empty()) {  // everything tried in vain: start again from the arrow
                    failedKeys.clear();
                    failedChords.clear();
                    keys = {keyFor(way)};
                }
            } else {
                keys = nearKeys(way);
                if (keys.empty())
                    keys = {keyFor(way)};
                // As long as the way left would take, never longer than a tap.
                seconds = guidedDistance / (ground * rotationSpeed);
            }
            tap(keys, seconds, jumpAlong);
            if (far && !treeInTheWay())
                noteWhetherItLed(keys, item, distance, ground * rotationSpeed * longestTapSeconds);
        }
        if (firstItemPresses < 0 && itemsLeft() <= 19)
            firstItemPresses = presses;
        if (threeItemsPresses < 0 && itemsLeft() <= 17)
            threeItemsPresses = presses;
    }
    std::cout << "[ bot ] " << GetParam() << " fps: " << 20 - itemsLeft() << " items with " << presses
              << " taps and jumps (" << jumps << " jumps, " << missedJumps
              << " jumps the lit ring promised in vain); first item after " << firstItemPresses << ", three after "
              << threeItemsPresses << "; " << frames * frameSeconds << " s of play" << std::endl;
    EXPECT_EQ(itemsLeft(), 0);
    EXPECT_LE(presses, inputBudget);
    EXPECT_LE(longestPress, longestTap + 1e-4f);
    EXPECT_EQ(missedJumps, 0) << "the ring lit up where a jump did not collect";
    EXPECT_TRUE(roundWon);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TapBotTest, ::testing::Values(5, 10, 60),
                         [](const ::testing::TestParamInfo<int>& frameRate) { return std::to_string(frameRate.param) + "fps"; });

} // namespace
