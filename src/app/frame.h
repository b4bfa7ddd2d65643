// One frame of the game loop, and the steps of it that change the game state.
#pragma once

// The most time one frame moves the game by: the slowest frames the game is played at (a few
// a second on a software renderer) are shorter; only a stall is longer.
constexpr float longestFrameStep = 0.25f;

// The whole body of one frame, from the clock to the buffer swap and event poll.
void runFrame();

void updateClock();
void chooseShadowPrograms();
void stepJump();
void updateCameraMatrices();
void animateSky();
void countCollectibles();
