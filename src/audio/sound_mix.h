// The sound of one frame: the listener at the active camera, the cues of the frame played where
// they happen, the day and night ambience easing toward the current mode, and the M key.
#pragma once

// Once a frame, after the render passes: the rules, the jump and the counts of the frame are in.
void updateSound();
