// Taps: the first frame of a press of W, A, S or D turns the planet by at most the step of a
// frame at 60 frames a second, however long that frame took. At a few frames a second a whole
// frame's turn carries the player from one side of an item's touch to the other, so a short
// tap could never stop inside it. Holding on turns at full speed from the next frame, so a held
// key still crosses the planet at the same pace at any frame rate.
#pragma once

// The longest turn, in seconds of turning, that the first frame of a press may make.
constexpr float longestTapSeconds = 1.0f / 60.0f;

// Before the controls: where the planet and the sky stand.
void rememberTurnBeforeInput();
// After the controls: shortens the turn they made along an axis that did not turn in the last
// frame to the tap step, and remembers which way each axis turned for the next frame. The turn
// is read from the angles, not from the keys: a key pressed and released between two frames
// reads as pressed only once, and the controls have taken that reading.
void limitFirstFrameOfPress();
