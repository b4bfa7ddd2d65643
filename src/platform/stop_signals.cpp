// Stop signals become the window's close flag: the handler only records the signal, and the
// frame loop, between frames, closes the game the ordinary way.
#include "platform/stop_signals.h"

#include <csignal>
#include <iostream>

#include "state/app.h"
#include "state/platform.h"

namespace {

void noteStopSignal(int signal) { stopSignal = signal; }

const char* signalName(int signal)
{
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

} // namespace

void catchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    // Reads, writes and waits the signal falls into go on: the frame ends as it would have.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool closeOnStopSignal()
{
    if (stopSignal == 0)
        return false;
    if (!glfwWindowShouldClose(window))
        std::cout << stopSignalLine(stopSignal) << std::endl;
    glfwSetWindowShouldClose(window, GLFW_TRUE);
    return true;
}

std::string stopSignalLine(int signal)
{
    if (signal == 0)
        return "";
    return std::string("Stopped by ") + signalName(signal) + ": the game closes as after Esc";
}
