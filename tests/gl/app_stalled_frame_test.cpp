// A stalled frame (the process stopped for 10 s, as Ctrl+Z then fg does, or a long start-up):
// the clock gives the frame one bounded step, so the jump stays a normal jump and the planet
// and the sky move no further than in one slow frame.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <string>

#include "app/frame.h"
#include "state/app.h"
#include "input/controls.h"
#include "state/input.h"
#include "scene_state.h"

namespace {

constexpr double stallSeconds = 10.0;
constexpr float ground = 12.0f;
constexpr float peak = ground + 0.7f;

bool spaceHeld = true;
int spaceAndW(int code)
{
    return (code == GLFW_KEY_W || (code == GLFW_KEY_SPACE && spaceHeld)) ? GLFW_PRESS : GLFW_RELEASE;
}
int nothing(int) { return GLFW_RELEASE; }

// The frame's steps that move the game, in the frame's order.
void runMovingSteps()
{
    updateClock();
    processInput();
    stepJump();
    animateSky();
}

struct JumpState {
    const char* what;
    bool jumping;
    bool falling;
    float height;
};

TEST(StalledFrame, MovesTheGameByOneBoundedStepAndTheJumpStaysANormalJump)
{
    const SceneStateGuard guard;
    const KeyStateReader savedButtons = buttonStateReader;
    keyStateReader = spaceAndW;
    buttonStateReader = nothing;
    worldCamera.setName("world");
    playerCamera.setName("player");
    camera = playerCamera;
    rotationSpeed = 0.5f;

    const JumpState states[] = {
        {"standing with Space held", false, false, ground},
        {"just off the ground", true, false, ground + 0.05f},
        {"rising half way", true, false, ground + 0.35f},
        {"just below the peak", true, false, peak - 0.01f},
        {"falling", true, true, ground + 0.4f},
        {"about to land", true, true, ground + 0.01f},
    };
    for (const JumpState& s : states) {
        SCOPED_TRACE(s.what);
        spaceHeld = true;
        groundHeight = ground;
        jumpPeak = peak;
        playerHeight = s.height;
        jumping = s.jumping;
        jumpFalling = s.falling;
        const float angleBefore = worldAngleX;
        const float orbitBefore = orbitAngle;

        lastFrame = static_cast<float>(glfwGetTime() - stallSeconds);
        runMovingSteps();

        EXPECT_LE(deltaTime, longestFrameStep);
        EXPECT_GT(deltaTime, 0.0f);
        EXPECT_LE(worldAngleX - angleBefore, longestFrameStep * rotationSpeed + 1e-5f);
        EXPECT_LE(orbitAngle - orbitBefore, longestFrameStep * rotationSpeed + 1e-5f);
        // Within the jump: at most one step past its ends, as the slowest playable frame goes.
        EXPECT_GE(playerHeight, ground - longestFrameStep);
        EXPECT_LE(playerHeight, peak + longestFrameStep);
        if (!s.jumping) {
            // Held Space through the stop: the jump has only just begun, below its peak.
            EXPECT_TRUE(jumping);
            EXPECT_GT(playerHeight, ground);
            EXPECT_LE(playerHeight, peak);
        }

        // Then the jump plays out as any other and lands within a jump's time.
        spaceHeld = false;
        int frames = 0;
        while (jumping && frames < 200) {
            deltaTime = 1.0f / 60.0f;
            processInput();
            stepJump();
            EXPECT_LE(playerHeight, peak + longestFrameStep);
            ++frames;
        }
        EXPECT_FALSE(jumping) << "still in the air after " << frames << " frames";
        EXPECT_EQ(playerHeight, ground);
    }
    buttonStateReader = savedButtons;
}

// Frames of normal length are not touched by the bound.
TEST(StalledFrame, NormalFramesKeepTheirOwnLength)
{
    const SceneStateGuard guard;
    for (double seconds : {1.0 / 60.0, 0.1, 0.2}) {
        lastFrame = static_cast<float>(glfwGetTime() - seconds);
        updateClock();
        EXPECT_GE(deltaTime, seconds - 1e-3) << seconds;
        EXPECT_LE(deltaTime, longestFrameStep) << seconds;
    }
}

} // namespace
