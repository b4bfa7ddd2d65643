// Acting once when a key goes down, however long it is held.
#pragma once

// A latch is a flag set when a press is handled and cleared when the key is read released;
// the flags themselves are state (state/input.h and the other rooms' state headers).
using DownReader = bool (*)(int code);

// True on the read that finds the key (a GLFW key code) down with the latch clear: the caller
// acts on it once. The press and the release are two separate reads, so a sticky press (pressed
// and released between two frames) reads pressed first and released second, and clears the
// latch at once: the next such press acts again.
bool pressedOnce(bool& latch, int key);
// The same for a mouse button (a GLFW button code).
bool buttonPressedOnce(bool& latch, int button);
// The same over any reader of down states.
bool pressedOnce(bool& latch, int code, DownReader isDown);

// True on the first press of the run only: the latch is never cleared.
bool firstPressOfRun(bool& latch, int key);
