// The game state in one console line at exit, for tests that drive the real program from
// outside and must judge what the game made of their input.
#pragma once

// Prints the line only when the environment variable VELMORA_STATE_REPORT is set; a normal
// run prints nothing.
void reportStateIfAsked();
