// A gamepad plays like the keyboard and mouse, through GLFW's gamepad mappings: the left stick
// or the d-pad turns the planet like W A S D, A jumps like Space, the right stick looks around
// like the mouse, the left and right shoulders turn faster and slower like the left and right
// clicks, Start pauses like P and Back shows the help like H.
#pragma once

#include <GLFW/glfw3.h>

#include <string>

#include "state/platform.h"

// A stick direction counts once it leans further than this (of its full travel, 0..1):
// resting sticks drift, and a turn should not start by itself.
constexpr float padStickDeadZone = 0.25f;
// The right stick looks around at this many degrees a second when pushed all the way.
constexpr float padLookDegreesPerSecond = 120.0f;

// The game's actions for one reading of a pad.
PadActions padActionsOf(const GLFWgamepadstate& state);
// Whether the actions hold a key (a GLFW key code) or a mouse button down.
bool padHoldsKey(const PadActions& actions, int key);
bool padHoldsButton(const PadActions& actions, int button);

// At start-up: takes a pad already connected, listens for pads coming and going, and lets
// every key and button read of the game see the pad's actions as well.
void startGamepad();
// Once a frame, right after the clock: reads the pad and turns the active camera with the
// right stick (in the frame's real time, so looking around works while paused).
void pollGamepad();
// The name of the notice of a pad connected or disconnected, shown for a few seconds in the
// notice queue (text/notices.h).
constexpr const char* padNoticeName = "pad";
void showPadNotice(const std::string& text);
