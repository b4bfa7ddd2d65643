// One frame of the game loop, and the steps of it that change the game state.
#pragma once

// The whole body of one frame, from the clock to the buffer swap and event poll.
void runFrame();

void updateClock();
void chooseShadowPrograms();
void stepJump();
void updateCameraMatrices();
void animateSky();
void countCollectibles();
