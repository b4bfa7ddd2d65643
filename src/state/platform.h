// State of the game's place on the machine: where its data was found, how it was started, the
// gamepad in use. The window and the frame live in the application core; this room only answers
// to the operating system and the devices around them.
#pragma once

#include <csignal>
#include <string>

// What a pad asks of the game in one frame.
struct PadActions {
    bool forward = false;   // like W
    bool backward = false;  // like S
    bool left = false;      // like A
    bool right = false;     // like D
    bool jump = false;      // like Space
    bool faster = false;    // like a left click
    bool slower = false;    // like a right click
    bool pause = false;     // like P
    bool help = false;      // like H
    float lookX = 0.0f;     // right stick past its dead zone: -1 left .. 1 right
    float lookY = 0.0f;     // -1 down .. 1 up
};

extern std::string dataFolder;   // the folder holding Shader/ and Persistence/, the working directory from start-up on
extern std::string startFolder;  // the working directory the game was started in, before it moved to its data
extern bool startMuted;          // --mute: the sound starts off
extern volatile std::sig_atomic_t stopSignal;  // the stop signal that came (SIGTERM, ...), 0 before any

// --- gamepad (the first connected pad with a mapping; none on most machines)
extern int padJoystick;          // GLFW joystick id of the pad in use, -1 without one
extern PadActions padActions;    // what the pad asks for in this frame; all off without a pad
