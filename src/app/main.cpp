// Velmora: open the window, set up the scene, run frames until the window closes.
#include "aids/flat_shapes.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/scene_setup.h"
#include "app/window.h"
#include "audio/sound_device.h"
#include "platform/data_folder.h"
#include "platform/idle.h"
#include "platform/state_report.h"

int main()
{
    if (!enterDataFolder())
        return -1;
    if (initWindow() != 0)
        return -1;
    initResources();
    setUpScene();
    startSound();

    while (!glfwWindowShouldClose(window)) {
        if (windowAway())
            waitUntilWindowBack();
        else
            runFrame();
    }

    reportStateIfAsked();
    stopSound();
    releaseScene();
    releaseFlatShapes();
    glfwTerminate();
    return 0;
}
