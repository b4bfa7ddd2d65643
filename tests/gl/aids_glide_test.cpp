// The glide on the shipped scene: a quick tap far from the item walks on until the player stands
// level with it (or, where A and D only swing the planet round the player, swings the item round
// until it is straight ahead or behind); an obstacle, a turning key, P or the world camera end
// it, a jump does not; a tap away from a near item stays one small step, and a held key far from
// the items turns exactly as without the glide.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "aids/glide.h"
#include "aids/blocked_notice.h"
#include "state/aids.h"
#include "aids/item_guide.h"
#include "aids/touch_area.h"
#include "state/app.h"
#include "app/scene_setup.h"
#include "state/game.h"
#include "state/input.h"
#include "input/tap_step.h"
#include "played_frame.h"
#include "scene_state.h"
#include "text/notices.h"

namespace {


// The item the guide leads to from the start: straight ahead of the player, a few steps away.
constexpr int firstItem = 10;

glm::vec3 startSpot(const Model& m) { return glm::normalize(glm::vec3(m.getStartMatrix()[3])); }

class GlideTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        play = std::make_unique<ScriptedPlay>();
        frameSeconds = 1.0f / static_cast<float>(GetParam());
        playFrame({});
        ASSERT_EQ(guidedItem, firstItem);
        ASSERT_GT(guidedDistance, 1.0f);
        ASSERT_GT(guidedDirection.y, 0.99f);
    }

    void TearDown() override { play.reset(); }

    // One frame with these keys down; true when the planet turned in it.
    bool playFrame(const std::set<int>& keys)
    {
        heldKeys = keys;
        const glm::vec2 before(worldAngleX, worldAngleZ);
        playFixedFrame(frameSeconds);
        return glm::vec2(worldAngleX, worldAngleZ) != before;
    }

    // A tap: the keys down for one frame, then let go.
    void tap(const std::set<int>& keys)
    {
        playFrame(keys);
        playFrame({});
    }

    // Frames with nothing pressed for `seconds`; how many of them turned the planet.
    int framesTurningWithin(float seconds)
    {
        int turning = 0;
        for (float t = 0.0f; t < seconds; t += frameSeconds)
            turning += playFrame({});
        return turning;
    }

    // Frames with nothing pressed until the planet has stood still for a second.
    void waitUntilStill()
    {
        for (int f = 0; f < 100000 && framesTurningWithin(1.0f) > 0; ++f) {
        }
    }

    float guidedDistanceAtAngles(float angleX, float angleZ)
    {
        const float x = worldAngleX;
        const float z = worldAngleZ;
        worldAngleX = angleX;
        worldAngleZ = angleZ;
        playFrame({});
        const float d = guidedDistance;
        worldAngleX = x;
        worldAngleZ = z;
        playFrame({});
        return d;
    }

    std::unique_ptr<ScriptedPlay> play;
    float frameSeconds = 1.0f / 60.0f;
};

TEST_P(GlideTest, AFarTapWalksOnUntilLevelWithTheItem)
{
    const float tapTurn = longestTapSeconds * rotationSpeed;
    tap({GLFW_KEY_W});
    EXPECT_TRUE(gliding());
    waitUntilStill();
    EXPECT_FALSE(gliding());
    EXPECT_GT(worldAngleX, 20.0f * tapTurn) << "the tap did not carry on";
    EXPECT_FLOAT_EQ(worldAngleZ, 0.0f);
    EXPECT_EQ(guidedItem, firstItem);
    // It stopped where the item is nearest along the way: a little less or more turn is farther.
    const float here = guidedDistance;
    EXPECT_LT(here, guidedDistanceAtAngles(worldAngleX - 0.2f * tapTurn, worldAngleZ));
    EXPECT_LT(here, guidedDistanceAtAngles(worldAngleX + 0.2f * tapTurn, worldAngleZ));
    // Straight ahead, level means under it: the ring is lit and a jump collects it.
    EXPECT_TRUE(guidedJumpCollects);
    playFrame({GLFW_KEY_SPACE});
    waitUntilStill();
    EXPECT_FALSE(diamondAlive[firstItem - 10]);
}

TEST_P(GlideTest, AnObstacleOnTheWayEndsItWithTheBlockedNotice)
{
    // A tree moved onto the way, a third of the way to the item.
    const glm::vec3 feet = glm::normalize(glm::vec3(player.getModelMatrix()[3]));
    const float third = std::acos(glm::dot(feet, startSpot(diamonds[firstItem - 10]))) / 3.0f;
    const glm::vec3 onTheWay = glm::vec3(glm::rotate(glm::mat4(1.0f), -third, glm::vec3(1.0f, 0.0f, 0.0f)) * glm::vec4(feet, 0.0f));
    trees[0].setStartMatrix(turnOnto(startSpot(trees[0]), onTheWay) * trees[0].getStartMatrix());
    const float before = guidedDistance;
    tap({GLFW_KEY_W});
    EXPECT_TRUE(gliding());
    bool noticed = false;
    for (float t = 0.0f; t < 3.0f && gliding(); t += frameSeconds) {
        playFrame({});
        noticed = noticed || (noticeShown(blockedNoticeName) && blockingObstacle == "Tree");
    }
    EXPECT_FALSE(gliding());
    EXPECT_TRUE(noticed) << "no blocked notice named the tree";
    EXPECT_EQ(framesTurningWithin(1.0f), 0) << "the planet turned on after the obstacle";
    EXPECT_GT(guidedDistance, 0.3f * before) << "the glide went through the tree";
}

// What ends a glide and what does not: each is pressed for one frame while the glide runs.
struct GlideEnder {
    const char* name;
    std::set<int> keys;
    bool ends;
    std::function<void()> undo;  // gives the game back its state before the next check
};

TEST_P(GlideTest, AKeyPauseOrTheWorldCameraEndItAJumpDoesNot)
{
    // Far behind the only item left, so that the glide outlasts every check at any frame rate.
    for (int i = 0; i < 10; ++i)
        heartAlive[i] = diamondAlive[i] = i + 10 == firstItem;
    const float farBehind = -0.6f;
    const GlideEnder enders[] = {
        {"S", {GLFW_KEY_S}, true, [] {}},
        {"P", {GLFW_KEY_P}, true, [this] { tap({GLFW_KEY_P}); }},
        {"C", {GLFW_KEY_C}, true, [this] { tap({GLFW_KEY_V}); }},
        {"Space", {GLFW_KEY_SPACE}, false, [] {}},
    };
    for (const GlideEnder& e : enders) {
        SCOPED_TRACE(e.name);
        worldAngleX = farBehind;
        worldAngleZ = 0.0f;
        playFrame({});
        tap({GLFW_KEY_W});
        ASSERT_TRUE(playFrame({}));
        ASSERT_TRUE(gliding());
        tap(e.keys);
        e.undo();
        EXPECT_EQ(gliding(), !e.ends);
        const int turning = framesTurningWithin(0.3f);
        if (e.ends)
            EXPECT_EQ(turning, 0) << "the planet turned on";
        else
            EXPECT_GT(turning, 0) << "the planet stopped";
        waitUntilStill();
        worldPaused = false;
    }
}

TEST_P(GlideTest, NearAnItemATapAwayFromItStaysOneSmallStep)
{
    // Just short of the item, within the guide's reach of it.
    tap({GLFW_KEY_W});
    waitUntilStill();
    worldAngleX -= 0.15f / (world.getBoundingBox().getMax().y * objectScale);
    playFrame({});
    ASSERT_EQ(guidedItem, firstItem);
    ASSERT_LE(guidedDistance, jumpReach);
    const glm::vec2 before(worldAngleX, worldAngleZ);
    tap({GLFW_KEY_S});
    EXPECT_FALSE(gliding());
    EXPECT_EQ(framesTurningWithin(0.5f), 0);
    const glm::vec2 made = glm::vec2(worldAngleX, worldAngleZ) - before;
    EXPECT_NEAR(std::fabs(made.x) + std::fabs(made.y), std::min(frameSeconds, longestTapSeconds) * rotationSpeed,
                1e-5f);
}

TEST_P(GlideTest, AHeldKeyTurnsExactlyAsWithoutTheGlide)
{
    // Far behind the only item left: the hold ends far from it.
    for (int i = 0; i < 10; ++i) {
        heartAlive[i] = false;
        diamondAlive[i] = i + 10 == firstItem;
    }
    const float farBehind = -0.6f;
    const float holdSeconds = 0.5f;
    auto holdW = [&] {
        worldAngleX = farBehind;
        worldAngleZ = 0.0f;
        lastTurnSign[0] = lastTurnSign[1] = 0;
        playFrame({});
        for (float t = 0.0f; t < holdSeconds - 1e-4f; t += frameSeconds)
            playFrame({GLFW_KEY_W});
        playFrame({});
        const float turned = worldAngleX - farBehind;
        EXPECT_EQ(framesTurningWithin(0.5f), 0) << "the planet turned on after the key was let go";
        return turned;
    };
    const float withGlide = holdW();
    stopGlide();  // the scripted keys alone
    const float without = holdW();
    EXPECT_GT(withGlide, 0.5f * holdSeconds * rotationSpeed);
    EXPECT_FLOAT_EQ(withGlide, without);
}

TEST_P(GlideTest, WhereADOnlySwingThePlanetATapSwingsTheItemAheadOrBehind)
{
    // With the planet's x turn at 80 degrees the pole of the A/D turn lies under the player (who
    // leans 10 degrees ahead): A and D swing the ground round the player instead of moving it.
    worldAngleX = glm::radians(80.0f);
    for (float z = 0.0f; z < 6.3f; z += 0.1f) {
        worldAngleZ = z;
        playFrame({});
        if (std::fabs(guidedDirection.x) > 0.5f && std::fabs(guidedDirection.x) < 0.95f && guidedDistance > 1.0f)
            break;
    }
    ASSERT_GT(std::fabs(guidedDirection.x), 0.5f) << "no item to the side from the pole";
    const int item = guidedItem;
    const float distance = guidedDistance;
    const float angleX = worldAngleX;
    tap({GLFW_KEY_D});
    if (!gliding())
        tap({GLFW_KEY_A});
    EXPECT_TRUE(gliding()) << "neither side key swings the item round";
    waitUntilStill();
    EXPECT_EQ(guidedItem, item);
    EXPECT_LT(std::fabs(guidedDirection.x), 0.05f) << "the arrow does not point straight ahead or behind";
    EXPECT_NEAR(guidedDistance, distance, 0.1f * distance) << "the swing walked instead";
    EXPECT_FLOAT_EQ(worldAngleX, angleX);
}

// Far from the item, one tap of the key the arrow shows walks level with it, turns and walks on
// to it; where the other way only swings the item round the player (near the pole of the A/D
// turn), the glide turns once more. From a grid of places all over the planet, with nothing in
// the way, that one tap ends where a jump collects the item. The glides are long, so they are
// played at the slower rates only: where a glide stops does not hang on the rate.
using FarGlideTest = GlideTest;

TEST_P(FarGlideTest, AFarTapOfTheArrowsKeyEndsWhereAJumpCollects)
{
    for (int i = 0; i < 10; ++i)
        heartAlive[i] = diamondAlive[i] = i + 10 == firstItem;
    int glides = 0;
    for (int gx = 0; gx < 5; ++gx) {
        for (int gz = 0; gz < 5; ++gz) {
            worldAngleX = 1.25f * static_cast<float>(gx) + 0.2f;
            worldAngleZ = 1.25f * static_cast<float>(gz) + 0.4f;
            lastTurnSign[0] = lastTurnSign[1] = 0;
            playFrame({});
            if (guidedDistance < 2.0f)
                continue;  // near the item: the last step's own tests
            const int key = keyTowardGuidedItem();
            SCOPED_TRACE("from " + std::to_string(worldAngleX) + ", " + std::to_string(worldAngleZ) + ", key " +
                         std::string(1, static_cast<char>(key)));
            tap({key});
            // Near the pole of its turn a side key that would swing the item away only steps; a
            // swing ends with the item straight ahead or behind, for W or S to walk to it.
            const bool swing = glideSwingSide != 0;
            if (!gliding())
                continue;
            bool blocked = false;
            for (int f = 0, still = 0; f < 100000 && still < 2; ++f) {
                still = playFrame({}) ? 0 : still + 1;
                blocked = blocked || noticeShown(blockedNoticeName);
            }
            if (blocked || swing)
                continue;
            ++glides;
            EXPECT_TRUE(guidedJumpCollects) << "the glide ended " << guidedDistance << " from the item";
        }
    }
    EXPECT_GE(glides, 10) << "too few glides went unblocked to judge";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, GlideTest, ::testing::Values(5, 60),
                         [](const ::testing::TestParamInfo<int>& frameRate) { return std::to_string(frameRate.param) + "fps"; });
INSTANTIATE_TEST_SUITE_P(FrameRates, FarGlideTest, ::testing::Values(5, 15),
                         [](const ::testing::TestParamInfo<int>& frameRate) { return std::to_string(frameRate.param) + "fps"; });

} // namespace
