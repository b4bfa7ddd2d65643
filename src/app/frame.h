// One frame of the game loop, and the steps of it that change the game state.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The most time one frame moves the game by: the slowest frames the game is played at (a few
// a second on a software renderer) are shorter; only a stall is longer.
constexpr float longestFrameStep = 0.25f;

// A frame longer than this is named on the console as it ends: a shader that takes seconds a
// frame leaves the game all but frozen, and the line says which programs were drawing.
constexpr double slowFrameSeconds = 5.0;

// The whole body of one frame, from the clock to the buffer swap and event poll: the clock, then
// the stages below in their order.
void runFrame();

// The stages of a frame.
// Input: the notices' clock, the gamepad, the pause, the controls and the aids' reading of them,
// the timing panel's and the inset's keys.
void inputStage();
// World: the shadow programs, the light, the jump, the rules along the frame's path, the camera.
void worldStage();
// Passes: the scene's passes (the rules run inside them), then the sky's turn for the next frame,
// the counts, the sound and the aids read what they decided.
void passesStage(const std::function<void()>& scenePasses);
// The game's scene passes: blending as set, the opening clear, the day or the night path.
void drawScenePasses();
// Overlays: everything over the scene, the heads-up text and the aids, the notices, the timing
// panel; all text in one batch.
void overlaysStage();
// Present: the screenshot key, the swap, the events, the slow frame's line, Esc.
void presentStage(double frameBegan);

// One frame of the game at a time step of that many seconds, from the input to the end of the
// passes stage; the scene passes are the game's, or others that run the rules as they do (the
// tests'). runFrame calls it with the clock's step.
void stepFrame(float seconds, const std::function<void()>& scenePasses = drawScenePasses);
// The line for a frame of that many seconds drawn with these programs' files, or "" for a
// frame that is not slow.
std::string slowFrameLine(double seconds, const std::vector<std::string>& programs);

void updateClock();
void chooseShadowPrograms();
void stepJump();
void updateCameraMatrices();
void animateSky();
void countCollectibles();
