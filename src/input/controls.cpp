// Keyboard, mouse buttons and mouse look: the game's only input.
#include "input/controls.h"

#include <GLFW/glfw3.h>

#include "app/globals.h"
#include "input/globals.h"

bool keyPressed(int key) { return keyStateReader(key) == GLFW_PRESS; }

bool buttonPressed(int button) { return buttonStateReader(button) == GLFW_PRESS; }

void processInput()
{
    if (keyPressed(GLFW_KEY_ESCAPE))
        glfwSetWindowShouldClose(window, true);
}

void mouseCallback(GLFWwindow*, double, double) {}

void scrollCallback(GLFWwindow*, double, double) {}
