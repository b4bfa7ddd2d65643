// Velmora: open the window, set up the scene, run frames until the window closes.
#include <csignal>

#include "app/data_folder.h"
#include "app/flat_shapes.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/idle.h"
#include "app/scene_setup.h"
#include "app/state_report.h"
#include "app/window.h"

int main()
{
    // A console closed under the game must not end it: writes to it then simply fail.
    std::signal(SIGPIPE, SIG_IGN);
    if (!enterDataFolder())
        return -1;
    if (initWindow() != 0)
        return -1;
    initResources();
    setUpScene();

    while (!glfwWindowShouldClose(window)) {
        if (windowAway())
            waitUntilWindowBack();
        else
            runFrame();
    }

    reportStateIfAsked();
    releaseScene();
    releaseFlatShapes();
    glfwTerminate();
    return 0;
}
