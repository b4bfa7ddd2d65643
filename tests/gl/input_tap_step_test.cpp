// Taps at any frame rate: a press shorter than one frame turns the planet by no more than a
// third of the stretch from which a jump collects an item, at 4, 10, 30 and 60 frames a second;
// holding on turns at full speed from the second frame.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <cmath>
#include <memory>
#include <set>

#include "state/app.h"
#include "app/scene_setup.h"
#include "game/collisions.h"
#include "state/game.h"
#include "input/controls.h"
#include "state/input.h"
#include "input/tap_step.h"
#include "scene/draw.h"
#include "scene/scene_pass.h"
#include "scene_state.h"

namespace {

constexpr float pi = 3.14159265f;

std::set<int> heldKeys;
int scriptedKey(int code) { return heldKeys.count(code) ? GLFW_PRESS : GLFW_RELEASE; }
// A key pressed and released between two frames, as GLFW's sticky keys report it: pressed at the
// first reading, released at every one after.
int stickyReads = 0;
int stickyTapOfW(int code) { return code == GLFW_KEY_W && stickyReads++ == 0 ? GLFW_PRESS : GLFW_RELEASE; }

// The planet angles that bring a planet point q onto the player's axis, which leans 10 degrees
// ahead (-z).
glm::vec2 alignUnderPlayer(const glm::vec3& q)
{
    const float az = std::atan2(q.x, q.y);
    const float uy = q.x * std::sin(az) + q.y * std::cos(az);
    return {glm::radians(-10.0f) - std::atan2(q.z, uy), az};
}

// Asks the rules whether a jump from these planet angles touches heart 0, at every height of the
// jump, without drawing; the heart is put back.
bool jumpCollectsHeartFrom(float angleX, float angleZ)
{
    worldAngleX = angleX;
    worldAngleZ = angleZ;
    bool touched = false;
    for (float h = groundHeight; h <= jumpPeak && !touched; h += 0.01f) {
        playerHeight = h;
        placeScene();
        rebuildBoxRecords(false);
        checkCollisionsAlongPath();
        touched = !heartAlive[0];
        heartAlive[0] = true;
    }
    playerHeight = groundHeight;
    return touched;
}

class TapStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guard = std::make_unique<SceneStateGuard>();
        clearSceneLists();
        setUpScene();
        keyStateReader = scriptedKey;
        heldKeys.clear();
        rotationSpeed = 0.5f;
        lastTurnSign[0] = lastTurnSign[1] = 0;
    }

    void TearDown() override
    {
        lastTurnSign[0] = lastTurnSign[1] = 0;
        guard.reset();
    }

    // One frame's input with these keys down.
    float turnOfFrame(const std::set<int>& keys, float seconds)
    {
        heldKeys = keys;
        deltaTime = seconds;
        const float before = worldAngleX;
        rememberTurnBeforeInput();
        processInput();
        limitFirstFrameOfPress();
        return worldAngleX - before;
    }

    std::unique_ptr<SceneStateGuard> guard;
};

TEST_F(TapStepTest, ATapMovesAThirdOfTheTouchWindowAtMostAtAnyFrameRate)
{
    // The stretch of W/S angles through heart 0's middle from which a jump collects it.
    const glm::vec2 under = alignUnderPlayer(glm::vec3(hearts[0].getStartMatrix()[3]));
    ASSERT_TRUE(jumpCollectsHeartFrom(under.x, under.y));
    float first = under.x;
    float last = under.x;
    while (jumpCollectsHeartFrom(first - 0.0005f, under.y))
        first -= 0.0005f;
    while (jumpCollectsHeartFrom(last + 0.0005f, under.y))
        last += 0.0005f;
    const float window = last - first;
    ASSERT_GT(window, 0.01f);

    for (int fps : {4, 10, 30, 60}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        const float frame = 1.0f / static_cast<float>(fps);
        turnOfFrame({}, frame);
        const float tap = turnOfFrame({GLFW_KEY_W}, frame);
        EXPECT_GT(tap, 0.0f);
        EXPECT_LE(tap, window / 3.0f);
        EXPECT_NEAR(tap, std::min(frame, longestTapSeconds) * rotationSpeed, 1e-6f);
        // A whole frame's turn, as the first frame used to make, would not fit at low rates.
        if (fps <= 10) {
            EXPECT_GT(frame * rotationSpeed, window / 3.0f);
        }
        // Holding on: full speed from the second frame, so a second's hold crosses the same
        // ground at every rate, less at most one frame.
        float held = tap;
        for (int f = 1; f < fps; ++f)
            held += turnOfFrame({GLFW_KEY_W}, frame);
        EXPECT_NEAR(turnOfFrame({GLFW_KEY_W}, frame), frame * rotationSpeed, 1e-6f);
        EXPECT_GE(held, (1.0f - frame) * rotationSpeed - 1e-4f);
        EXPECT_LE(held, rotationSpeed + 1e-4f);
        turnOfFrame({}, frame);
    }
}

TEST_F(TapStepTest, EveryTurningKeyAndTheSkyAreTakenBackAlikeButNotInTheWorldCamera)
{
    struct Case { int key; float x, z, orbit; };
    const Case cases[] = {
        {GLFW_KEY_W, 1.0f, 0.0f, 0.0f},
        {GLFW_KEY_S, -1.0f, 0.0f, 0.0f},
        {GLFW_KEY_A, 0.0f, -1.0f, -2.0f},
        {GLFW_KEY_D, 0.0f, 1.0f, 2.0f},
    };
    const float tap = longestTapSeconds * rotationSpeed;
    for (const Case& c : cases) {
        worldAngleX = worldAngleZ = orbitAngle = 0.0f;
        turnOfFrame({}, 0.25f);
        turnOfFrame({c.key}, 0.25f);
        EXPECT_NEAR(worldAngleX, c.x * tap, 1e-6f);
        EXPECT_NEAR(worldAngleZ, c.z * tap, 1e-6f);
        EXPECT_NEAR(orbitAngle, c.orbit * tap, 1e-6f);
    }
    // A tap between two frames reads pressed only once: it is still a tap.
    worldAngleX = 0.0f;
    turnOfFrame({}, 0.25f);
    keyStateReader = stickyTapOfW;
    stickyReads = 0;
    EXPECT_NEAR(turnOfFrame({}, 0.25f), tap, 1e-6f);
    keyStateReader = scriptedKey;
    // The world camera moves with these keys; the planet's angles stay as they were.
    camera = worldCamera;
    worldAngleX = 0.0f;
    turnOfFrame({}, 0.25f);
    turnOfFrame({GLFW_KEY_W}, 0.25f);
    EXPECT_EQ(worldAngleX, 0.0f);
    camera = playerCamera;
}

} // namespace
