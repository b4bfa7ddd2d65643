// A minimised or hidden window draws nothing: the loop sleeps on the window system instead.
#include "platform/idle.h"

#include "state/app.h"
#include "platform/stop_signals.h"

namespace {

// Seconds between checks while away: a window mapped again by someone else sends the game
// no event of its own, so the wait must wake up now and then to notice.
constexpr double awayCheckSeconds = 0.25;

} // namespace

bool windowAway()
{
    return glfwGetWindowAttrib(window, GLFW_ICONIFIED) == GLFW_TRUE ||
           glfwGetWindowAttrib(window, GLFW_VISIBLE) == GLFW_FALSE;
}

void waitUntilWindowBack()
{
    while (windowAway() && !glfwWindowShouldClose(window) && !closeOnStopSignal())
        glfwWaitEventsTimeout(awayCheckSeconds);
    lastFrame = static_cast<float>(glfwGetTime());
}
