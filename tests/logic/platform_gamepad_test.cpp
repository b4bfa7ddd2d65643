// A gamepad reading turned into the game's actions, and the keys and buttons those actions hold.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "platform/gamepad.h"

namespace {

// A pad at rest with the given buttons down and axes moved.
GLFWgamepadstate padWith(std::initializer_list<int> buttons, std::initializer_list<std::pair<int, float>> axes = {})
{
    // Value-initialising sets every button to released and every axis to 0, which centres both
    // sticks; only the triggers need their own rest value below.
    GLFWgamepadstate state{};
    for (int b : buttons)
        state.buttons[b] = GLFW_PRESS;
    state.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;  // released triggers rest at -1
    state.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
    // The listed axes are applied after the trigger defaults, so a case can press a trigger by
    // overriding its -1.
    for (const auto& [axis, value] : axes)
        state.axes[axis] = value;
    return state;
}

// This builds the expected reading by setting each listed flag through its pointer to member.
// Flags not listed keep what default construction gives them, and the look values are set
// directly.
PadActions actions(std::initializer_list<bool PadActions::*> on, float lookX = 0.0f, float lookY = 0.0f)
{
    PadActions a;
    for (bool PadActions::*member : on)
        a.*member = true;
    a.lookX = lookX;
    a.lookY = lookY;
    return a;
}

// Stick travel just past the dead zone, all the way, and the right stick's stretched look.
constexpr float past = padStickDeadZone + 0.05f;
// inside and past sit 0.05 on either side of the dead zone edge, so the cases check both sides of
// the threshold without depending on its value.
constexpr float inside = padStickDeadZone - 0.05f;
// The right stick's look rescales its travel so the dead-zone edge maps to 0 and full travel to 1.
// The part-way case pushes to (-0.375, 0.5), a length of sqrt(0.140625 + 0.25) = 0.625 in
// direction (-0.6, 0.8), so each component is scaled by this factor. Y is negated because pushing
// down looks down.
const float halfLook = (0.625f - padStickDeadZone) / (1.0f - padStickDeadZone);

TEST(GamepadMapping, EachReadingGivesTheActionsOfItsKeysAndMouse)
{
    using A = PadActions;
    struct Case {
        const char* name;
        GLFWgamepadstate state;
        PadActions expected;
    };
    // Each case names the keyboard or mouse input its action stands for. For example, a diagonal
    // of 0.7 on both left-stick axes is past the dead zone on each, so it sets two movement flags.
    const Case cases[] = {
        {"at rest", padWith({}), actions({})},
        {"left stick up is W", padWith({}, {{GLFW_GAMEPAD_AXIS_LEFT_Y, -past}}), actions({&A::forward})},
        {"left stick down is S", padWith({}, {{GLFW_GAMEPAD_AXIS_LEFT_Y, 1.0f}}), actions({&A::backward})},
        {"left stick left is A", padWith({}, {{GLFW_GAMEPAD_AXIS_LEFT_X, -1.0f}}), actions({&A::left})},
        {"left stick right is D", padWith({}, {{GLFW_GAMEPAD_AXIS_LEFT_X, past}}), actions({&A::right})},
        {"a diagonal is two keys",
         padWith({}, {{GLFW_GAMEPAD_AXIS_LEFT_X, 0.7f}, {GLFW_GAMEPAD_AXIS_LEFT_Y, -0.7f}}),
         actions({&A::forward, &A::right})},
        {"drift inside the dead zone is nothing",
         padWith({}, {{GLFW_GAMEPAD_AXIS_LEFT_X, inside}, {GLFW_GAMEPAD_AXIS_LEFT_Y, -inside},
                      {GLFW_GAMEPAD_AXIS_RIGHT_X, inside}, {GLFW_GAMEPAD_AXIS_RIGHT_Y, 0.1f}}),
         actions({})},
        {"d-pad up is W", padWith({GLFW_GAMEPAD_BUTTON_DPAD_UP}), actions({&A::forward})},
        {"d-pad down is S", padWith({GLFW_GAMEPAD_BUTTON_DPAD_DOWN}), actions({&A::backward})},
        {"d-pad left is A", padWith({GLFW_GAMEPAD_BUTTON_DPAD_LEFT}), actions({&A::left})},
        {"d-pad right is D", padWith({GLFW_GAMEPAD_BUTTON_DPAD_RIGHT}), actions({&A::right})},
        {"A jumps", padWith({GLFW_GAMEPAD_BUTTON_A}), actions({&A::jump})},
        {"B, X, Y, the sticks' buttons and the triggers do nothing",
         padWith({GLFW_GAMEPAD_BUTTON_B, GLFW_GAMEPAD_BUTTON_X, GLFW_GAMEPAD_BUTTON_Y, GLFW_GAMEPAD_BUTTON_GUIDE,
                  GLFW_GAMEPAD_BUTTON_LEFT_THUMB, GLFW_GAMEPAD_BUTTON_RIGHT_THUMB},
                 {{GLFW_GAMEPAD_AXIS_LEFT_TRIGGER, 1.0f}, {GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, 1.0f}}),
         actions({})},
        {"left shoulder is a left click: faster", padWith({GLFW_GAMEPAD_BUTTON_LEFT_BUMPER}), actions({&A::faster})},
        {"right shoulder is a right click: slower", padWith({GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER}),
         actions({&A::slower})},
        {"Start pauses", padWith({GLFW_GAMEPAD_BUTTON_START}), actions({&A::pause})},
        {"Back shows the help", padWith({GLFW_GAMEPAD_BUTTON_BACK}), actions({&A::help})},
        {"right stick all the way right looks right", padWith({}, {{GLFW_GAMEPAD_AXIS_RIGHT_X, 1.0f}}),
         actions({}, 1.0f, 0.0f)},
        {"right stick pushed up looks up", padWith({}, {{GLFW_GAMEPAD_AXIS_RIGHT_Y, -1.0f}}),
         actions({}, 0.0f, 1.0f)},
        {"right stick part way down-left looks gently",
         padWith({}, {{GLFW_GAMEPAD_AXIS_RIGHT_X, -0.375f}, {GLFW_GAMEPAD_AXIS_RIGHT_Y, 0.5f}}),
         actions({}, -0.6f * halfLook, -0.8f * halfLook)},
        {"everything at once",
         padWith({GLFW_GAMEPAD_BUTTON_A, GLFW_GAMEPAD_BUTTON_START, GLFW_GAMEPAD_BUTTON_DPAD_LEFT},
                 {{GLFW_GAMEPAD_AXIS_LEFT_Y, 1.0f}}),
         actions({&A::jump, &A::pause, &A::left, &A::backward})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is compared field by field, so a failure names the exact action that differs.
        const PadActions got = padActionsOf(c.state);
        const PadActions& want = c.expected;
        EXPECT_EQ(got.forward, want.forward);
        EXPECT_EQ(got.backward, want.backward);
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.right, want.right);
        EXPECT_EQ(got.jump, want.jump);
        EXPECT_EQ(got.faster, want.faster);
        EXPECT_EQ(got.slower, want.slower);
        EXPECT_EQ(got.pause, want.pause);
        EXPECT_EQ(got.help, want.help);
        // The look values are compared within 1e-5 because halfLook and the stick's length are
        // float arithmetic that need not round identically on both sides.
        EXPECT_NEAR(got.lookX, want.lookX, 1e-5f);
        EXPECT_NEAR(got.lookY, want.lookY, 1e-5f);
    }
}

// Each action set alone must hold exactly its own key or button among those listed, and nothing
// else.
TEST(GamepadMapping, ActionsHoldTheGamesKeysAndButtons)
{
    using A = PadActions;
    struct Case {
        bool PadActions::*action;
        // -1 matches no code in the lists below, so for an action with no key, key == c.key is
        // false for every key, and padHoldsKey must answer false throughout.
        int key;     // -1: none
        int button;  // -1: none
    };
    const Case cases[] = {
        {&A::forward, GLFW_KEY_W, -1},   {&A::backward, GLFW_KEY_S, -1},
        {&A::left, GLFW_KEY_A, -1},      {&A::right, GLFW_KEY_D, -1},
        {&A::jump, GLFW_KEY_SPACE, -1},  {&A::pause, GLFW_KEY_P, -1},
        {&A::help, GLFW_KEY_H, -1},      {&A::faster, -1, GLFW_MOUSE_BUTTON_LEFT},
        {&A::slower, -1, GLFW_MOUSE_BUTTON_RIGHT},
    };
    // Escape, F12 and left shift belong to no action; they are here to check that no action ever
    // holds them.
    const int keys[] = {GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_A, GLFW_KEY_D, GLFW_KEY_SPACE, GLFW_KEY_P,
                        GLFW_KEY_H, GLFW_KEY_ESCAPE, GLFW_KEY_F12, GLFW_KEY_LEFT_SHIFT};
    const int buttons[] = {GLFW_MOUSE_BUTTON_LEFT, GLFW_MOUSE_BUTTON_RIGHT, GLFW_MOUSE_BUTTON_MIDDLE};
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + " button " + std::to_string(c.button));
        const PadActions a = actions({c.action});
        for (int key : keys)
            EXPECT_EQ(padHoldsKey(a, key), key == c.key) << "key " << key;
        for (int button : buttons)
            EXPECT_EQ(padHoldsButton(a, button), button == c.button) << "button " << button;
    }
    // The sticks' look is mouse movement, never a key or a button.
    const PadActions looking = actions({}, 1.0f, -1.0f);
    // Looking alone sets no flags, so no listed key or button may be held.
    for (int key : keys)
        EXPECT_FALSE(padHoldsKey(looking, key));
    for (int button : buttons)
        EXPECT_FALSE(padHoldsButton(looking, button));
}

} // namespace
