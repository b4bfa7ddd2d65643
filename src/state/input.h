// Input and camera state: the three cameras, the key latches and the mouse.
#pragma once

#include "state/camera.h"

// --- cameras (built at start-up from playerPosition; only `camera` changes afterwards)
// The player camera stands high above the player and looks down at it, so the first frame
// shows the player and the curve of the planet; V brings back exactly this view.
constexpr float playerCameraStartPitch = -40.0f;  // degrees
extern Camera camera;        // the active camera: a copy of playerCamera or worldCamera
extern Camera playerCamera;  // stands on the player; named "player"
extern Camera worldCamera;   // free camera 30 units out; named "world"

// --- key latches: set when a press is handled, cleared when the key is read released
extern bool nKeyLatch;
extern bool bKeyLatch;
extern bool helpKeyLatch;  // never cleared: the key help prints once per run
extern bool f2KeyLatch;
extern bool f3KeyLatch;    // starts true: F3 held at start toggles nothing
extern bool f4KeyLatch;
extern bool f5KeyLatch;
extern bool f6KeyLatch;
extern bool f7KeyLatch;    // starts true, like F3
extern bool f8KeyLatch;
extern bool f9KeyLatch;
extern bool f10KeyLatch;
extern bool leftButtonLatch;
extern bool rightButtonLatch;

// --- mouse look
extern bool firstMouse;       // no cursor event seen yet
extern float lastX;           // cursor x of the previous event, pixels
extern float lastY;           // cursor y of the previous event, pixels
extern double mouseOffsetX;   // x offset of the latest event, pixels, right positive
extern double mouseOffsetY;   // y offset of the latest event, pixels, up positive

// --- taps
extern float angleXBeforeInput;  // worldAngleX before this frame's controls
extern float angleZBeforeInput;  // worldAngleZ before this frame's controls
extern int lastTurnSign[2];      // which way the x and z angles turned in the last frame: -1, 0, 1

// --- where key and button states come from: GLFW by default, a script in tests
using KeyStateReader = int (*)(int code);
extern KeyStateReader keyStateReader;     // returns GLFW_PRESS or GLFW_RELEASE for a key code
extern KeyStateReader buttonStateReader;  // the same for a mouse button
