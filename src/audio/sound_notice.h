// M mutes and unmutes the game's sound; a notice says which for a moment.
#pragma once

// Reads M (once per press) and counts the notice down; true in the frame M flipped the mute.
bool handleMuteKey();
// The notice, bottom centre just above the turning speed notice, while it lasts.
void drawSoundNotice();
// The notice's words for the current state.
const char* soundNoticeText();
