// Start-up of the window system, the context and the fixed pipeline state.
#include "app/window.h"

#include <iostream>

#include "state/app.h"
#include "app/render_targets.h"
#include "input/controls.h"
#include "state/input.h"
#include "text/text_renderer.h"
#include "state/screen.h"

namespace {


void setWindowHints()
{
    glfwWindowHint(GLFW_SAMPLES, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
}

// Kept rather than printed: a start-up failure message is followed by the reason behind it.
void keepWindowSystemError(int, const char* description) { windowSystemError = description; }

// The line after a start-up failure message: what the window system or GLEW said.
void reportReason(const char* source, const std::string& reason)
{
    if (!reason.empty())
        std::cerr << source << ": " << reason << "\n";
}

} // namespace

int initWindow()
{
    glfwSetErrorCallback(keepWindowSystemError);
    if (!glfwInit()) {
        std::cerr << "Failed to initialize GLFW\n";
        reportReason("GLFW", windowSystemError);
        return -1;
    }
    setWindowHints();
    window = glfwCreateWindow(screenWidth, screenHeight, "Velmora", nullptr, nullptr);
    if (window == nullptr) {
        std::cerr << "Failed to create a window\n";
        reportReason("GLFW", windowSystemError);
        glfwTerminate();
        return -1;
    }
    glfwMakeContextCurrent(window);
    glfwSetCursorPosCallback(window, mouseCallback);
    glfwSetScrollCallback(window, scrollCallback);

    glewExperimental = GL_TRUE;
    const GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK) {
        std::cerr << "Failed to initialize GLEW\n";
        reportReason("GLEW", reinterpret_cast<const char*>(glewGetErrorString(glewStatus)));
        glfwTerminate();
        return -1;
    }

    glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_TRUE);
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    glfwSetInputMode(window, GLFW_STICKY_MOUSE_BUTTONS, GLFW_TRUE);
    glfwPollEvents();
    glfwSetCursorPos(window, screenWidth / 2.0, screenHeight / 2.0);
    // The poll above may already have reported the pointer where it stood before the window
    // captured it; the cursor now restarts from the centre, so mouse look starts afresh too.
    // Otherwise the first move of the mouse turns the view by the whole distance between them.
    firstMouse = true;

    glViewport(0, 0, screenWidth, screenHeight);
    return 0;
}

void initResources()
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    // Pushes every filled polygon back a little in every pass, against shadow acne.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(6.0f, 0.0f);

    textRenderer.init(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    createShadowTargets();
    createBloomTargets();
}
