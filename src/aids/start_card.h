// The start card: the goal in one line and the three keys that matter, over the first seconds.
#pragma once

// Hides the card for good once the player moves, jumps or opens the help, or after its time.
void updateStartCard();
void drawStartCard();
