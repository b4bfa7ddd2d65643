// One frame of the game loop, and the steps of it that change the game state.
#pragma once

#include <string>
#include <vector>

// The most time one frame moves the game by: the slowest frames the game is played at (a few
// a second on a software renderer) are shorter; only a stall is longer.
constexpr float longestFrameStep = 0.25f;

// A frame longer than this is named on the console as it ends: a shader that takes seconds a
// frame leaves the game all but frozen, and the line says which programs were drawing.
constexpr double slowFrameSeconds = 5.0;

// The whole body of one frame, from the clock to the buffer swap and event poll.
void runFrame();
// The line for a frame of that many seconds drawn with these programs' files, or "" for a
// frame that is not slow.
std::string slowFrameLine(double seconds, const std::vector<std::string>& programs);

void updateClock();
void chooseShadowPrograms();
void stepJump();
void updateCameraMatrices();
void animateSky();
void countCollectibles();
