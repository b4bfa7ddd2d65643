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

// --- key latches (input/key_latch.h): set when a press is handled, cleared when read released
extern bool nKeyLatch;         // N, night mode
extern bool bKeyLatch;         // B, bloom
extern bool helpKeyLatch;      // F1, the key help on the console; never cleared: it prints once a run
extern bool f2KeyLatch;        // F2, the frame-rate line
extern bool f3KeyLatch;        // F3, wireframe; starts true: F3 held at start toggles nothing
extern bool f4KeyLatch;        // F4, texture sampling
extern bool f5KeyLatch;        // F5, mip mapping
extern bool f6KeyLatch;        // F6, shadows
extern bool f7KeyLatch;        // F7, bounding boxes; starts true, like F3
extern bool f8KeyLatch;        // F8, view frustum culling
extern bool f9KeyLatch;        // F9, blending
extern bool f10KeyLatch;       // F10, directional or cube-map shadows
extern bool leftButtonLatch;   // left click, faster turning
extern bool rightButtonLatch;  // right click, slower turning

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
