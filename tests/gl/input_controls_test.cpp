// The controls driven by scripted key and button states: planet turn, free camera, jump,
// settings keys and their messages, key help, Esc, rotation speed and mouse look.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <cmath>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "state/app.h"
#include "input/controls.h"
#include "state/input.h"

namespace {

// Keys and buttons the scripted readers report as pressed; frame replaces both sets on each call,
// so anything not listed reads as released in that frame.
std::set<int> heldKeys;
std::set<int> heldButtons;

// Installed as keyStateReader in SetUp, so processInput sees GLFW_PRESS only for codes in
// heldKeys; with heldKeys {GLFW_KEY_W}, a read of W gives GLFW_PRESS and every other key
// GLFW_RELEASE.
int scriptedKey(int code) { return heldKeys.count(code) ? GLFW_PRESS : GLFW_RELEASE; }
int scriptedButton(int code) { return heldButtons.count(code) ? GLFW_PRESS : GLFW_RELEASE; }

// Every flag processInput may flip, saved before each test and put back after it.
bool* const inputFlags[] = {
    &nightMode, &bloomOn, &frameTimeOn, &polygonFill, &nearestSampling, &mipMapping,
    &shadowsOn, &showBoundingBoxes, &frustumCullingOn, &blendingOn, &directionalShadow,
    &nKeyLatch, &bKeyLatch, &helpKeyLatch, &f2KeyLatch, &f3KeyLatch, &f4KeyLatch, &f5KeyLatch,
    &f6KeyLatch, &f7KeyLatch, &f8KeyLatch, &f9KeyLatch, &f10KeyLatch, &leftButtonLatch,
    &rightButtonLatch, &jumping, &jumpFalling, &firstMouse,
};
// Restored index by index from savedFloats in TearDown, like inputFlags from savedFlags, so each
// array must keep the same order between the save and the restore.
float* const inputFloats[] = {
    &deltaTime, &worldAngleX, &worldAngleZ, &orbitAngle, &rotationSpeed, &lastX, &lastY,
};

// Reads the polygon mode back from GL, so the wireframe test checks the real GL state and not only
// the polygonFill flag.
GLint frontPolygonMode()
{
    GLint modes[2] = {0, 0};  // some drivers report front and back
    glGetIntegerv(GL_POLYGON_MODE, modes);
    // Only the first value is compared.
    return modes[0];
}

// Snapshots the global input state, swaps in the scripted readers and restores everything after
// each test, so flags, latches and cameras set by one test do not reach the next.
class ControlsTest : public ::testing::Test {
protected:
    // The flags and floats are saved before anything below changes them; the cameras and offsets
    // were already captured by the member initializers when gtest built the fixture.
    void SetUp() override
    {
        for (bool* f : inputFlags)
            savedFlags.push_back(*f);
        for (float* f : inputFloats)
            savedFloats.push_back(*f);
        keyStateReader = scriptedKey;
        buttonStateReader = scriptedButton;
        heldKeys.clear();
        heldButtons.clear();
        // As after scene set-up: named cameras, the player camera active.
        worldCamera.setName("world");
        playerCamera.setName("player");
        camera = playerCamera;
        // With deltaTime 0.5 and rotationSpeed 0.5, one frame's turn is 0.5 * 0.5 = 0.25 rad, the
        // figure the turn cases expect.
        deltaTime = 0.5f;
        rotationSpeed = 0.5f;
    }

    // Also resets GL state and the window's close request, which the saved globals do not cover
    // but later tests share.
    void TearDown() override
    {
        for (size_t i = 0; i < std::size(inputFlags); ++i)
            *inputFlags[i] = savedFlags[i];
        for (size_t i = 0; i < std::size(inputFloats); ++i)
            *inputFloats[i] = savedFloats[i];
        keyStateReader = savedKeyReader;
        buttonStateReader = savedButtonReader;
        camera = savedCamera;
        playerCamera = savedPlayerCamera;
        worldCamera = savedWorldCamera;
        mouseOffsetX = savedOffsetX;
        mouseOffsetY = savedOffsetY;
        // F3 changes the real polygon mode, so it is set back to fill here.
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        // The Escape test leaves the close request set; clearing it keeps the shared window open
        // for later tests.
        glfwSetWindowShouldClose(window, GLFW_FALSE);
    }

    // One frame's input with exactly these keys and buttons down; returns what it printed.
    std::string frame(std::set<int> keys, std::set<int> buttons = {})
    {
        // The sets are replaced, not merged: a key held last frame reads as released unless listed
        // again, which is how the tests script a release.
        heldKeys = std::move(keys);
        heldButtons = std::move(buttons);
        std::ostringstream out;
        // cout is pointed at a local buffer so the messages processInput prints can be compared,
        // and put back before returning.
        std::streambuf* console = std::cout.rdbuf(out.rdbuf());
        processInput();
        std::cout.rdbuf(console);
        return out.str();
    }

private:
    std::vector<bool> savedFlags;
    std::vector<float> savedFloats;
    // These initializers run when gtest constructs the fixture, before SetUp, so they hold the
    // globals as they were before this test changed them.
    KeyStateReader savedKeyReader = keyStateReader;
    KeyStateReader savedButtonReader = buttonStateReader;
    Camera savedCamera = camera;
    Camera savedPlayerCamera = playerCamera;
    Camera savedWorldCamera = worldCamera;
    double savedOffsetX = mouseOffsetX;
    double savedOffsetY = mouseOffsetY;
};

// One settings key: the flag it flips, the value the test starts it from, and the exact messages
// of its first and second toggle.
struct ToggleCase {
    int key;
    bool* setting;
    bool startValue;
    const char* firstMessage;
    const char* secondMessage;
};

// The rows follow the order processInput prints in; EverySettingsKeyAtOnceReportsInTheGameOrder
// concatenates firstMessage in this order.
const ToggleCase toggleCases[] = {
    {GLFW_KEY_N, &nightMode, false, "Nightmode on\n", "Nightmode off\n"},
    {GLFW_KEY_B, &bloomOn, true, "Bloom off\n", "Bloom on\n"},
    {GLFW_KEY_F2, &frameTimeOn, false, "Frametime on\n", "Frametime off\n"},
    {GLFW_KEY_F3, &polygonFill, true, "Wireframe on\n", "Wireframe off\n"},
    {GLFW_KEY_F4, &nearestSampling, true, "Texture sampling bilinear\n", "Texture sampling neighbor\n"},
    {GLFW_KEY_F5, &mipMapping, true, "Mip mapping off\n", "Mip mapping neighbor\n"},
    {GLFW_KEY_F6, &shadowsOn, true, "Shadows off\n", "Shadows on\n"},
    {GLFW_KEY_F7, &showBoundingBoxes, false, "BoundingBox on\n", "BoundingBox off\n"},
    {GLFW_KEY_F8, &frustumCullingOn, true, "View Frustum Culling off\n", "View Frustum Culling on\n"},
    {GLFW_KEY_F9, &blendingOn, true, "Blending off\n", "Blending on\n"},
    {GLFW_KEY_F10, &directionalShadow, true, "Shadow: Omnidirectional shadow mapping\n",
     "Shadow: Shadow Mapping\n"},
};

// For each key, a first press toggles and prints, further held frames do nothing, and only a press
// after a release toggles back to the start value.
TEST_F(ControlsTest, HeldSettingsKeyTogglesOnceAndAgainAfterRelease)
{
    for (const ToggleCase& c : toggleCases) {
        SCOPED_TRACE(c.firstMessage);
        *c.setting = c.startValue;
        frame({});  // releases clear every latch, F3's and F7's included
        EXPECT_EQ(frame({c.key}), c.firstMessage);
        EXPECT_EQ(*c.setting, !c.startValue);
        // Still held: nothing printed and the setting keeps its first toggle.
        EXPECT_EQ(frame({c.key}), "");
        EXPECT_EQ(frame({c.key}), "");
        EXPECT_EQ(*c.setting, !c.startValue);
        // A release prints nothing; it only lets the next press count.
        EXPECT_EQ(frame({}), "");
        EXPECT_EQ(frame({c.key}), c.secondMessage);
        EXPECT_EQ(*c.setting, c.startValue);
    }
}

TEST_F(ControlsTest, WireframeKeySetsThePolygonModeFromTheValueBeforeItsToggle)
{
    polygonFill = true;
    // Clearing the latch lets the first F3 frame count as a fresh press without a release frame
    // before it.
    f3KeyLatch = false;
    // With polygonFill true before the press, GL_LINE is set and the flag becomes false; the
    // second press reverses both.
    frame({GLFW_KEY_F3});
    EXPECT_EQ(frontPolygonMode(), GL_LINE);
    EXPECT_FALSE(polygonFill);
    frame({});
    frame({GLFW_KEY_F3});
    EXPECT_EQ(frontPolygonMode(), GL_FILL);
    EXPECT_TRUE(polygonFill);
}

TEST_F(ControlsTest, F3AndF7HeldFromTheStartToggleNothingUntilReleased)
{
    // The latches still hold their start values here: every test puts them back.
    ASSERT_TRUE(f3KeyLatch);
    ASSERT_TRUE(f7KeyLatch);
    EXPECT_EQ(frame({GLFW_KEY_F3, GLFW_KEY_F7}), "");
    EXPECT_EQ(frame({GLFW_KEY_F3, GLFW_KEY_F7}), "");
    EXPECT_TRUE(polygonFill);
    EXPECT_FALSE(showBoundingBoxes);
    // After one release frame both keys fire in the same frame, F3's message before F7's.
    frame({});
    EXPECT_EQ(frame({GLFW_KEY_F3, GLFW_KEY_F7}), "Wireframe on\nBoundingBox on\n");
}

// The full text F1 prints, compared character for character including the trailing blank line.
std::string keyHelp()
{
    return "C: Switch to 'World camera'\n"
           "V: Switch to 'Player camera'\n"
           "B: Switch to Bloom mode\n"
           "N: Switch to Night mode\n"
           "Mouse move: look around\n"
           "\n"
           "Player camera specific keys:\n"
           "W: Rotate world forwards\n"
           "S: Rotate world backwards\n"
           "A: Rotate world to the left\n"
           "D: Rotate world to the right\n"
           "Space: Jump\n"
           "Mouse left click: Increase rotation speed\n"
           "Mouse right click: Decrease rotation speed\n"
           "\n"
           "World camera specific keys:\n"
           "W: Move camera further in\n"
           "S: Move camera further out\n"
           "A: Move camera to the left\n"
           "D: Move camera to the right\n"
           "Space: Move camera to the top\n"
           "Shift + Space: Move camera to the bottom\n"
           "\n"
           "Special keys:\n"
           "F2: Frametime on / off\n"
           "F3: Wireframe on / off\n"
           "F6: Shadows on / off\n"
           "F7: BoundingBox on / off\n"
           "F10: Switch between 'Shadow Mapping' and 'Omnidirectional mapping'\n\n";
}

TEST_F(ControlsTest, KeyHelpPrintsOncePerRun)
{
    // Clearing the latch lets this first F1 frame print.
    helpKeyLatch = false;
    EXPECT_EQ(frame({GLFW_KEY_F1}), keyHelp());
    EXPECT_EQ(frame({GLFW_KEY_F1}), "");
    frame({});
    // Unlike the settings latches, a release leaves helpKeyLatch set, which is why the third press
    // prints nothing.
    EXPECT_TRUE(helpKeyLatch);
    EXPECT_EQ(frame({GLFW_KEY_F1}), "");
}

TEST_F(ControlsTest, EverySettingsKeyAtOnceReportsInTheGameOrder)
{
    helpKeyLatch = false;
    // F1 is included so the help text's place among the toggle messages is checked too.
    std::set<int> all = {GLFW_KEY_F1};
    std::string expected;
    for (const ToggleCase& c : toggleCases) {
        *c.setting = c.startValue;
        all.insert(c.key);
        expected += c.firstMessage;
        if (c.key == GLFW_KEY_B)
            expected += keyHelp();  // the help comes between the night keys and F2
    }
    // One release frame first, so every latch is clear before all keys go down together.
    frame({});
    EXPECT_EQ(frame(all), expected);
}

TEST_F(ControlsTest, EscapeAsksTheWindowToClose)
{
    // Q stands for a key that must not close the window.
    frame({GLFW_KEY_Q});
    EXPECT_FALSE(glfwWindowShouldClose(window));
    frame({GLFW_KEY_ESCAPE});
    EXPECT_TRUE(glfwWindowShouldClose(window));
}

TEST_F(ControlsTest, MouseClicksStepTheRotationSpeedWithinItsBounds)
{
    // afterEachClick holds the speed after each successive click; left from 0.5 steps by 0.25 to
    // 0.75, then 1.0, then stays at 1.0, and right goes 0.25, 0.0, 0.0.
    struct Case { int button; float start; std::vector<float> afterEachClick; };
    const Case cases[] = {
        {GLFW_MOUSE_BUTTON_LEFT, 0.5f, {0.75f, 1.0f, 1.0f}},
        {GLFW_MOUSE_BUTTON_RIGHT, 0.5f, {0.25f, 0.0f, 0.0f}},
        // The bound is checked before the step, so a value just inside it passes.
        {GLFW_MOUSE_BUTTON_LEFT, 0.9f, {1.15f, 1.15f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        rotationSpeed = c.start;
        for (float expected : c.afterEachClick) {
            // A click is two pressed frames and a release; only the first pressed frame may step
            // the speed.
            frame({}, {c.button});
            frame({}, {c.button});  // held: one step per click
            // The release lets the next loop's press count as a new click.
            frame({});
            // EXPECT_FLOAT_EQ allows a few ulps, as 0.9f + 0.25f need not give exactly 1.15f.
            EXPECT_FLOAT_EQ(rotationSpeed, expected);
        }
    }
}

// Expected change of each angle after one frame with these keys held; A and D move the orbit by
// twice the world z turn.
struct TurnCase {
    std::set<int> keys;
    float worldX, worldZ, orbit;  // expected changes, radians
};

TEST_F(ControlsTest, PlayerCameraKeysTurnThePlanetAndLeaveTheCamera)
{
    // deltaTime 0.5 s at rotationSpeed 0.5 rad/s: a quarter radian per frame.
    const TurnCase cases[] = {
        {{GLFW_KEY_W}, 0.25f, 0.0f, 0.0f},
        {{GLFW_KEY_S}, -0.25f, 0.0f, 0.0f},
        {{GLFW_KEY_A}, 0.0f, -0.25f, -0.5f},
        {{GLFW_KEY_D}, 0.0f, 0.25f, 0.5f},
        {{GLFW_KEY_W, GLFW_KEY_S}, 0.0f, 0.0f, 0.0f},
        {{GLFW_KEY_W, GLFW_KEY_D}, 0.25f, 0.25f, 0.5f},
    };
    for (const TurnCase& c : cases) {
        // Nonzero starts show that each turn is added to the previous angle rather than replacing
        // it.
        worldAngleX = 1.0f;
        worldAngleZ = 2.0f;
        orbitAngle = 3.0f;
        frame(c.keys);
        EXPECT_FLOAT_EQ(worldAngleX, 1.0f + c.worldX);
        EXPECT_FLOAT_EQ(worldAngleZ, 2.0f + c.worldZ);
        EXPECT_FLOAT_EQ(orbitAngle, 3.0f + c.orbit);
        // Turning the planet leaves the active camera where the stored player camera stands.
        EXPECT_EQ(camera.position, playerCamera.position);
    }
    // At zero speed the held keys change nothing, so the turn scales with rotationSpeed.
    rotationSpeed = 0.0f;
    worldAngleX = 1.0f;
    worldAngleZ = 2.0f;
    frame({GLFW_KEY_W, GLFW_KEY_D});
    EXPECT_FLOAT_EQ(worldAngleX, 1.0f);
    EXPECT_FLOAT_EQ(worldAngleZ, 2.0f);
}

TEST_F(ControlsTest, SpaceStartsAJumpAndChangesNothingDuringOne)
{
    jumping = false;
    jumpFalling = false;
    frame({GLFW_KEY_SPACE});
    EXPECT_TRUE(jumping);
    EXPECT_FALSE(jumpFalling);
    // Starting a jump does not move the camera itself.
    EXPECT_EQ(camera.position, playerCamera.position);

    // Mid-jump, on the way down, Space neither restarts the jump nor clears the falling flag.
    jumpFalling = true;
    frame({GLFW_KEY_SPACE});
    EXPECT_TRUE(jumping);
    EXPECT_TRUE(jumpFalling);
}

struct MoveCase {
    std::set<int> keys;
    glm::vec3 offset;  // expected camera movement, world units
};

TEST_F(ControlsTest, WorldCameraKeysMoveTheActiveCameraOnly)
{
    // The world camera looks down -z from (0, 0, 30): front -z, right +x, up +y.
    // 0.5 s at 3 x 3 units per second is 4.5 units.
    const MoveCase cases[] = {
        {{GLFW_KEY_W}, {0.0f, 0.0f, -4.5f}},
        {{GLFW_KEY_S}, {0.0f, 0.0f, 4.5f}},
        {{GLFW_KEY_A}, {-4.5f, 0.0f, 0.0f}},
        {{GLFW_KEY_D}, {4.5f, 0.0f, 0.0f}},
        {{GLFW_KEY_SPACE}, {0.0f, 4.5f, 0.0f}},
        {{GLFW_KEY_SPACE, GLFW_KEY_LEFT_SHIFT}, {0.0f, -4.5f, 0.0f}},
        {{GLFW_KEY_SPACE, GLFW_KEY_RIGHT_SHIFT}, {0.0f, 4.5f, 0.0f}},  // only the left Shift
    };
    const glm::vec3 stored = worldCamera.position;
    for (const MoveCase& c : cases) {
        // C copies the stored world camera into camera, so each case measures one frame's move
        // from the same start.
        frame({GLFW_KEY_C});
        ASSERT_EQ(camera.getName(), "world");
        // Set so the check below shows the planet angle is untouched in world-camera mode.
        worldAngleX = 0.0f;
        frame(c.keys);
        const glm::vec3 moved = camera.position - stored;
        EXPECT_NEAR(moved.x, c.offset.x, 1e-4f);
        EXPECT_NEAR(moved.y, c.offset.y, 1e-4f);
        EXPECT_NEAR(moved.z, c.offset.z, 1e-4f);
        EXPECT_EQ(worldAngleX, 0.0f);
        EXPECT_FALSE(jumping);
    }
    // Only the active copy moved; the stored world camera is unchanged.
    EXPECT_EQ(worldCamera.position, stored);
}

TEST_F(ControlsTest, CameraKeysCopyTheStoredCamerasInEveryFrameHeld)
{
    frame({GLFW_KEY_C});
    EXPECT_EQ(camera.getName(), "world");
    frame({GLFW_KEY_C, GLFW_KEY_W});  // moves, then the copy puts it back
    EXPECT_EQ(camera.position, worldCamera.position);
    frame({GLFW_KEY_V});
    EXPECT_EQ(camera.getName(), "player");
    EXPECT_EQ(camera.position, playerCamera.position);
    // With both held the player camera ends up active, so V takes effect over C.
    frame({GLFW_KEY_C, GLFW_KEY_V});
    EXPECT_EQ(camera.getName(), "player");
}

TEST_F(ControlsTest, MouseLookStartsAfterTheFirstEventWithYReversed)
{
    // With firstMouse set, the first event only records the position and turns nothing.
    firstMouse = true;
    const float yaw = camera.yaw;
    const float pitch = camera.pitch;
    mouseCallback(window, 100.25, 200.0);
    EXPECT_FLOAT_EQ(camera.yaw, yaw);
    EXPECT_FLOAT_EQ(camera.pitch, pitch);
    EXPECT_FALSE(firstMouse);

    mouseCallback(window, 108.25, 204.0);  // right 8, down 4
    // The x offset is new minus last, the y offset last minus new: 108.25 - 100.25 = 8 and 200 -
    // 204 = -4.
    EXPECT_DOUBLE_EQ(mouseOffsetX, 8.0);
    EXPECT_DOUBLE_EQ(mouseOffsetY, -4.0);
    EXPECT_FLOAT_EQ(lastX, 108.25f);
    EXPECT_FLOAT_EQ(lastY, 204.0f);
    // Yaw moves by 8 * 0.25 = 2 and pitch by -4 * 0.25 = -1, a quarter degree per unit of offset.
    EXPECT_FLOAT_EQ(camera.yaw, yaw + 2.0f);
    EXPECT_FLOAT_EQ(camera.pitch, pitch - 1.0f);
    EXPECT_FLOAT_EQ(playerCamera.yaw, yaw);  // only the active camera turns
}

TEST_F(ControlsTest, ScrollingChangesNothing)
{
    const Camera before = camera;
    // A scroll of 5 leaves zoom and position as they were.
    scrollCallback(window, 0.0, 5.0);
    EXPECT_EQ(camera.zoom, before.zoom);
    EXPECT_EQ(camera.position, before.position);
}

} // namespace
