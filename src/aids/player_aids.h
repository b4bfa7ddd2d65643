// The player's aids around the game, in the frame: what they read after the game's own keys,
// what they draw under the heads-up text and what they draw over it.
#pragma once

// After the game's input: the glide, H, the start card, the speed notice, the turn the keys asked
// for and the see-through items and trees.
void updatePlayerAids();
// After the passes and the counts: the round's clock, the blocked notice (which ends a glide)
// and the guide's choice.
void updateAidsAfterPasses();
// By day while the round is on: the guide's rings and arrow on the ground, drawn by the lit pass
// under its see-through objects (the night path lays the guide there itself).
void drawAidsOnGround();
// After the heads-up text: counter icons, the round's clock, the guide's cues, notices, card,
// help; on the win screen its extra lines only; the pause notice over all of them.
void drawAidsOverHud();
