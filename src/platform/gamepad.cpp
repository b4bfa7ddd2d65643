// The gamepad: GLFW's mapped state turned into the game's keys, buttons and mouse look.
#include "platform/gamepad.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "state/app.h"
#include "input/controls.h"
#include "state/input.h"
#include "state/platform.h"
#include "text/notices.h"

namespace {

constexpr double noticeSeconds = 4.0;
// The first frame's time holds the whole start-up; a stick held through it must not spin the view.
constexpr float longestLookStep = 0.1f;  // seconds
// Bottom centre, above the sound and screenshot notices' line.
const NoticeStyle noticeStyle{92.0f, 0.45f, glm::vec3(0.95f, 0.95f, 0.95f), NoticeEdge::bottom, false};

KeyStateReader keysWithoutPad = nullptr;
KeyStateReader buttonsWithoutPad = nullptr;
std::string padName;  // kept: a disconnected pad no longer tells its name

int readKeyOrPad(int key)
{
    return keysWithoutPad(key) == GLFW_PRESS || padHoldsKey(padActions, key) ? GLFW_PRESS : GLFW_RELEASE;
}

int readButtonOrPad(int button)
{
    return buttonsWithoutPad(button) == GLFW_PRESS || padHoldsButton(padActions, button) ? GLFW_PRESS
                                                                                          : GLFW_RELEASE;
}

void announce(const std::string& text)
{
    std::cout << text << std::endl;
    showPadNotice(text);
}

void usePad(int joystick)
{
    padJoystick = joystick;
    const char* name = glfwGetGamepadName(joystick);
    padName = name != nullptr ? name : "unnamed pad";
    announce("Gamepad connected: " + padName);
}

// The first connected joystick GLFW knows a gamepad mapping for, or -1.
int firstGamepad()
{
    for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick) {
        if (glfwJoystickIsGamepad(joystick))
            return joystick;
    }
    return -1;
}

// Runs inside the event poll. A second pad waits until the first one goes.
void joystickChanged(int joystick, int event)
{
    if (event == GLFW_CONNECTED && padJoystick < 0) {
        if (glfwJoystickIsGamepad(joystick)) {
            usePad(joystick);
        } else {
            const char* name = glfwGetJoystickName(joystick);
            announce(std::string("Joystick without a gamepad mapping, not used: ") + (name ? name : "unnamed"));
        }
    } else if (event == GLFW_DISCONNECTED && joystick == padJoystick) {
        padJoystick = -1;
        padActions = PadActions();
        announce("Gamepad disconnected: " + padName);
        const int next = firstGamepad();
        if (next >= 0)
            usePad(next);
    }
}

bool held(const GLFWgamepadstate& state, int button) { return state.buttons[button] == GLFW_PRESS; }

// Nothing inside the dead zone, then the rest of the travel stretched back to 0..1, so the
// look starts gently at the zone's edge.
glm::vec2 pastDeadZone(glm::vec2 stick)
{
    const float length = glm::length(stick);
    if (length <= padStickDeadZone)
        return glm::vec2(0.0f);
    const float stretched = std::min(1.0f, (length - padStickDeadZone) / (1.0f - padStickDeadZone));
    return stick * (stretched / length);
}

} // namespace

// GLFW's stick axes grow to the right and downwards; the game's look grows upwards.
PadActions padActionsOf(const GLFWgamepadstate& state)
{
    const float leftX = state.axes[GLFW_GAMEPAD_AXIS_LEFT_X];
    const float leftY = state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y];
    PadActions a;
    a.forward = leftY < -padStickDeadZone || held(state, GLFW_GAMEPAD_BUTTON_DPAD_UP);
    a.backward = leftY > padStickDeadZone || held(state, GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    a.left = leftX < -padStickDeadZone || held(state, GLFW_GAMEPAD_BUTTON_DPAD_LEFT);
    a.right = leftX > padStickDeadZone || held(state, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT);
    a.jump = held(state, GLFW_GAMEPAD_BUTTON_A);
    a.faster = held(state, GLFW_GAMEPAD_BUTTON_LEFT_BUMPER);
    a.slower = held(state, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER);
    a.pause = held(state, GLFW_GAMEPAD_BUTTON_START);
    a.help = held(state, GLFW_GAMEPAD_BUTTON_BACK);
    const glm::vec2 look = pastDeadZone(
        glm::vec2(state.axes[GLFW_GAMEPAD_AXIS_RIGHT_X], -state.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y]));
    a.lookX = look.x;
    a.lookY = look.y;
    return a;
}

bool padHoldsKey(const PadActions& a, int key)
{
    switch (key) {
    case GLFW_KEY_W: return a.forward;
    case GLFW_KEY_S: return a.backward;
    case GLFW_KEY_A: return a.left;
    case GLFW_KEY_D: return a.right;
    case GLFW_KEY_SPACE: return a.jump;
    case GLFW_KEY_P: return a.pause;
    case GLFW_KEY_H: return a.help;
    default: return false;
    }
}

bool padHoldsButton(const PadActions& a, int button)
{
    return (button == GLFW_MOUSE_BUTTON_LEFT && a.faster) || (button == GLFW_MOUSE_BUTTON_RIGHT && a.slower);
}

void startGamepad()
{
    keysWithoutPad = keyStateReader;
    buttonsWithoutPad = buttonStateReader;
    keyStateReader = readKeyOrPad;
    buttonStateReader = readButtonOrPad;
    glfwSetJoystickCallback(joystickChanged);
    const int joystick = firstGamepad();
    if (joystick >= 0)
        usePad(joystick);
}

void pollGamepad()
{
    GLFWgamepadstate state;
    if (padJoystick < 0 || !glfwGetGamepadState(padJoystick, &state)) {
        padActions = PadActions();
        return;
    }
    padActions = padActionsOf(state);
    // The mouse turns the camera by its sensitivity a pixel; the stick's turn is set in degrees.
    const float pixels = padLookDegreesPerSecond / camera.mouseSensitivity * std::min(deltaTime, longestLookStep);
    if (padActions.lookX != 0.0f || padActions.lookY != 0.0f)
        camera.processMouseMovement(padActions.lookX * pixels, padActions.lookY * pixels, true);
}

void showPadNotice(const std::string& text) { postNotice(padNoticeName, text, noticeStyle, noticeSeconds); }
