// A window off the screen draws nothing, and the time spent away does not reach the next frame.
#include <gtest/gtest.h>

#include "app/frame.h"
#include "state/app.h"
#include "platform/idle.h"

namespace {

TEST(WindowAway, HiddenCountsAsAwayAndShownDoesNot)
{
    ASSERT_EQ(glfwGetWindowAttrib(window, GLFW_VISIBLE), GLFW_FALSE) << "the test window starts hidden";
    EXPECT_TRUE(windowAway());
    glfwShowWindow(window);
    EXPECT_FALSE(windowAway());
    glfwHideWindow(window);
    EXPECT_TRUE(windowAway());
}

TEST(WindowAway, TheWaitRestartsTheClockSoThePauseIsNoFrame)
{
    const float savedLastFrame = lastFrame;
    const float savedDelta = deltaTime;
    const double savedCurrent = currentFrame;
    constexpr float pauseSeconds = 1000.0f;  // the last frame before the window went away
    lastFrame = static_cast<float>(glfwGetTime()) - pauseSeconds;

    // Asked to close while away: the wait returns at once, as it does when the window closes.
    glfwSetWindowShouldClose(window, GLFW_TRUE);
    waitUntilWindowBack();
    glfwSetWindowShouldClose(window, GLFW_FALSE);
    updateClock();
    EXPECT_GE(deltaTime, 0.0f);
    EXPECT_LT(deltaTime, pauseSeconds) << "the time away was counted as one frame";

    lastFrame = savedLastFrame;
    deltaTime = savedDelta;
    currentFrame = savedCurrent;
}

} // namespace
