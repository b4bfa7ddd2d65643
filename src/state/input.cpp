// Definitions of the input and camera state, in the order of globals.h.
#include "state/input.h"

#include <GLFW/glfw3.h>

#include "state/app.h"

namespace {

// Each reader asks GLFW about the shared window from state/app.h, so it answers only once that
// window exists; tests swap them out through the two pointers at the end.
int readGlfwKey(int code) { return glfwGetKey(window, code); }
int readGlfwButton(int code) { return glfwGetMouseButton(window, code); }

} // namespace

// playerPosition is constant-initialised, so it holds (0, 14, 0) before these are built.
Camera camera(glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f), -90.0f, 0.0f);
// The eye sits 0.6 above the player and 0.4 toward negative z: from (0, 14, 0) it starts at (0,
// 14.6, -0.4), pitched down by playerCameraStartPitch.
Camera playerCamera(glm::vec3(playerPosition.x, playerPosition.y + 0.6f, playerPosition.z - 0.4f),
                    glm::vec3(0.0f, 1.0f, 0.0f), -90.0f, playerCameraStartPitch);
Camera worldCamera(glm::vec3(0.0f, 0.0f, 30.0f), glm::vec3(0.0f, 1.0f, 0.0f), -90.0f, 0.0f);

bool nKeyLatch = false;
bool bKeyLatch = false;
bool helpKeyLatch = false;
bool f2KeyLatch = false;
bool f3KeyLatch = true;
bool f4KeyLatch = false;
bool f5KeyLatch = false;
bool f6KeyLatch = false;
bool f7KeyLatch = true;
bool f8KeyLatch = false;
bool f9KeyLatch = false;
bool f10KeyLatch = false;
bool leftButtonLatch = false;
bool rightButtonLatch = false;

bool firstMouse = true;
float lastX = 400.0f;
float lastY = 300.0f;
double mouseOffsetX = 0.0;
double mouseOffsetY = 0.0;

float angleXBeforeInput = 0.0f;
float angleZBeforeInput = 0.0f;
// Both start at 0, so no turn is recorded before the first frame.
int lastTurnSign[2] = {0, 0};

// Every key and button read goes through these pointers.
KeyStateReader keyStateReader = readGlfwKey;
KeyStateReader buttonStateReader = readGlfwButton;
