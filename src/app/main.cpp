// Velmora: answer the command line, open the window, set up the scene, run frames until the
// window closes.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "aids/flat_shapes.h"
#include "aids/glide.h"
#include "app/frame.h"
#include "state/app.h"
#include "app/scene_setup.h"
#include "app/window.h"
#include "audio/sound_device.h"
#include "platform/command_line.h"
#include "platform/data_folder.h"
#include "platform/gamepad.h"
#include "state/platform.h"
#include "platform/idle.h"
#include "platform/state_report.h"
#include "platform/stop_signals.h"
#include "showcase/screenshot.h"

int main(int argc, char** argv)
{
    if (const auto answered = handleCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr))
        return *answered;
    // A console closed under the game must not end it: writes to it then simply fail.
    std::signal(SIGPIPE, SIG_IGN);
    catchStopSignals();
    if (!enterDataFolder())
        return -1;
    if (initWindow() != 0)
        return -1;
    initResources();
    setUpScene();
    startSound();
    setSoundMuted(startMuted);  // --mute
    startGamepad();
    startGlide();
    prepareScreenshots();
    // Losing the X server ends the process from inside the window system's error handler; the
    // screenshots being written still reach the disk and their lines the console.
    std::atexit(finishScreenshots);

    while (!glfwWindowShouldClose(window)) {
        if (windowAway())
            waitUntilWindowBack();
        else
            runFrame();
        closeOnStopSignal();
    }

    finishScreenshots();
    reportStateIfAsked();
    stopSound();
    releaseScene();
    releaseFlatShapes();
    glfwTerminate();
    return 0;
}
