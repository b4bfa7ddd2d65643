// Keyboard, mouse buttons and mouse look: the game's only input.
#include "input/controls.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <iostream>

#include "input/key_latch.h"
#include "state/app.h"
#include "state/game.h"
#include "state/input.h"

namespace {

// A settings key: a press flips the setting once, however long the key is held.
struct ToggleKey {
    int key;
    bool* latch;
    bool* setting;
    const char* prefix;
    const char* textWhenTrue;
    const char* textWhenFalse;
};

const ToggleKey nightKey = {GLFW_KEY_N, &nKeyLatch, &nightMode, "Nightmode ", "on", "off"};
const ToggleKey bloomKey = {GLFW_KEY_B, &bKeyLatch, &bloomOn, "Bloom ", "on", "off"};
const ToggleKey frameTimeKey = {GLFW_KEY_F2, &f2KeyLatch, &frameTimeOn, "Frametime ", "on", "off"};
// F3 (wireframe) is handled apart: it prints before it toggles. F5 reports mip mapping on as
// "neighbor": players and the end-to-end test know it by that word.
const ToggleKey laterToggleKeys[] = {
    {GLFW_KEY_F4, &f4KeyLatch, &nearestSampling, "Texture sampling ", "neighbor", "bilinear"},
    {GLFW_KEY_F5, &f5KeyLatch, &mipMapping, "Mip mapping ", "neighbor", "off"},
    {GLFW_KEY_F6, &f6KeyLatch, &shadowsOn, "Shadows ", "on", "off"},
    {GLFW_KEY_F7, &f7KeyLatch, &showBoundingBoxes, "BoundingBox ", "on", "off"},
    {GLFW_KEY_F8, &f8KeyLatch, &frustumCullingOn, "View Frustum Culling ", "on", "off"},
    {GLFW_KEY_F9, &f9KeyLatch, &blendingOn, "Blending ", "on", "off"},
    {GLFW_KEY_F10, &f10KeyLatch, &directionalShadow, "Shadow: ", "Shadow Mapping",
     "Omnidirectional shadow mapping"},
};

void handleToggle(const ToggleKey& t)
{
    if (pressedOnce(*t.latch, t.key)) {
        *t.setting = !*t.setting;
        std::cout << t.prefix << (*t.setting ? t.textWhenTrue : t.textWhenFalse) << std::endl;
    }
}

// Unlike the other settings keys, F3 acts on the value before its toggle.
void handleWireframeKey()
{
    if (pressedOnce(f3KeyLatch, GLFW_KEY_F3)) {
        glPolygonMode(GL_FRONT_AND_BACK, polygonFill ? GL_LINE : GL_FILL);
        std::cout << "Wireframe " << (polygonFill ? "on" : "off") << std::endl;
        polygonFill = !polygonFill;
    }
}

void moveWorldCamera(float velocity)
{
    if (keyPressed(GLFW_KEY_W))
        camera.processKeyboard(FORWARD, velocity);
    if (keyPressed(GLFW_KEY_S))
        camera.processKeyboard(BACKWARD, velocity);
    if (keyPressed(GLFW_KEY_A))
        camera.processKeyboard(LEFT, velocity);
    if (keyPressed(GLFW_KEY_D))
        camera.processKeyboard(RIGHT, velocity);
    if (keyPressed(GLFW_KEY_SPACE) && !keyPressed(GLFW_KEY_LEFT_SHIFT))
        camera.processKeyboard(UP, velocity);
    if (keyPressed(GLFW_KEY_SPACE) && keyPressed(GLFW_KEY_LEFT_SHIFT))
        camera.processKeyboard(DOWN, velocity);
}

// The planet turns under the standing player; the sun and moon follow A and D at twice the rate.
void turnPlanetOrJump()
{
    const float turn = deltaTime * rotationSpeed;  // radians this frame
    if (keyPressed(GLFW_KEY_W))
        worldAngleX += turn;
    if (keyPressed(GLFW_KEY_S))
        worldAngleX -= turn;
    if (keyPressed(GLFW_KEY_A)) {
        worldAngleZ -= turn;
        orbitAngle -= 2.0f * turn;
    }
    if (keyPressed(GLFW_KEY_D)) {
        worldAngleZ += turn;
        orbitAngle += 2.0f * turn;
    }
    if (keyPressed(GLFW_KEY_SPACE) && !jumping)
        jumping = true;
}

// No latch: the stored camera is copied in every frame the key is held.
void switchCameras()
{
    if (keyPressed(GLFW_KEY_C))
        camera = worldCamera;
    if (keyPressed(GLFW_KEY_V))
        camera = playerCamera;
}

void printKeyHelp()
{
    std::cout << "C: Switch to 'World camera'\n";
    std::cout << "V: Switch to 'Player camera'\n";
    std::cout << "B: Switch to Bloom mode\n";
    std::cout << "N: Switch to Night mode\n";
    std::cout << "Mouse move: look around\n";
    std::cout << std::endl;
    std::cout << "Player camera specific keys:\n";
    std::cout << "W: Rotate world forwards\n";
    std::cout << "S: Rotate world backwards\n";
    std::cout << "A: Rotate world to the left\n";
    std::cout << "D: Rotate world to the right\n";
    std::cout << "Space: Jump\n";
    std::cout << "Mouse left click: Increase rotation speed\n";
    std::cout << "Mouse right click: Decrease rotation speed\n";
    std::cout << std::endl;
    std::cout << "World camera specific keys:\n";
    std::cout << "W: Move camera further in\n";
    std::cout << "S: Move camera further out\n";
    std::cout << "A: Move camera to the left\n";
    std::cout << "D: Move camera to the right\n";
    std::cout << "Space: Move camera to the top\n";
    std::cout << "Shift + Space: Move camera to the bottom\n";
    std::cout << std::endl;
    std::cout << "Special keys:\n";
    std::cout << "F2: Frametime on / off\n";
    std::cout << "F3: Wireframe on / off\n";
    std::cout << "F6: Shadows on / off\n";
    std::cout << "F7: BoundingBox on / off\n";
    std::cout << "F10: Switch between 'Shadow Mapping' and 'Omnidirectional mapping'\n\n";
}

// The help prints on the first press of the run only.
void handleHelpKey()
{
    if (firstPressOfRun(helpKeyLatch, GLFW_KEY_F1))
        printKeyHelp();
}

// The bound is checked before the step, so the speed stays within 0..1 in quarter steps.
void handleSpeedButtons()
{
    if (buttonPressedOnce(leftButtonLatch, GLFW_MOUSE_BUTTON_LEFT) && rotationSpeed < 1.0f)
        rotationSpeed += rotationSpeedStep;
    if (buttonPressedOnce(rightButtonLatch, GLFW_MOUSE_BUTTON_RIGHT) && rotationSpeed > 0.0f)
        rotationSpeed -= rotationSpeedStep;
}

} // namespace

bool keyPressed(int key) { return keyStateReader(key) == GLFW_PRESS; }

bool buttonPressed(int button) { return buttonStateReader(button) == GLFW_PRESS; }

void processInput()
{
    const float velocity = deltaTime * objectScale;
    // The mode follows the active camera's name, decided afresh every frame.
    if (camera.getName() == worldCamera.getName())
        moveWorldCamera(velocity);
    else if (!worldPaused)  // the planet stands still, and no jump waits for the pause to end
        turnPlanetOrJump();

    handleToggle(nightKey);
    handleToggle(bloomKey);
    switchCameras();
    handleHelpKey();
    handleToggle(frameTimeKey);
    handleWireframeKey();
    for (const ToggleKey& t : laterToggleKeys)
        handleToggle(t);

    if (keyPressed(GLFW_KEY_ESCAPE))
        glfwSetWindowShouldClose(window, true);
    handleSpeedButtons();
}

// The first event only records the cursor, so the camera does not jump to it.
void mouseCallback(GLFWwindow*, double xpos, double ypos)
{
    if (firstMouse) {
        lastX = static_cast<float>(xpos);
        lastY = static_cast<float>(ypos);
        firstMouse = false;
    }
    mouseOffsetX = xpos - lastX;
    mouseOffsetY = lastY - ypos;  // window y grows downwards, pitch grows upwards
    lastX = static_cast<float>(xpos);
    lastY = static_cast<float>(ypos);
    camera.processMouseMovement(static_cast<float>(mouseOffsetX), static_cast<float>(mouseOffsetY),
                                true);
}

void scrollCallback(GLFWwindow*, double, double) {}
