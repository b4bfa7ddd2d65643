// The start card: the goal in one line and the three keys that matter, over the first seconds.
#pragma once

// Hides the card for good once the player moves, jumps or opens the help, or after its time.
void updateStartCard();
void drawStartCard();

// The card's panel in window pixels (origin at the bottom-left).
constexpr float startCardLeft = 300.0f;
constexpr float startCardBottom = 566.0f;
constexpr float startCardWidth = 745.0f;
constexpr float startCardHeight = 140.0f;
