// The player's aids around the game, in the frame: what they read after the game's own keys,
// what they draw under the heads-up text and what they draw over it.
#pragma once

// After the game's input: H, R, the start card and the speed notice.
void updatePlayerAids();
// After the passes and the counts: the round's clock, the guide's choice and its ground rings.
void drawAidsUnderHud();
// After the heads-up text: counter icons, arrow, notices, card, help; on the win screen its
// extra lines only; the pause notice over all of them.
void drawAidsOverHud();
