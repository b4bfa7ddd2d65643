// Taps: the first frame of a press of W, A, S or D turns the planet by at most the step of a
// frame at 60 frames a second, however long that frame took. At a few frames a second a whole
// frame's turn carries the player from one side of an item's touch to the other, so a short
// tap could never stop inside it. Holding on turns at full speed from the next frame, so a held
// key still crosses the planet at the same pace at any frame rate.
#pragma once

// The longest turn, in seconds of turning, that the first frame of a press may make.
constexpr float longestTapSeconds = 1.0f / 60.0f;

// After the controls: takes back what the first frame of a press turned beyond that step, and
// remembers which turning keys are down for the next frame.
void limitFirstFrameOfPress();
