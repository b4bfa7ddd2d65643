// M mutes and unmutes the game's sound; a notice says which for a moment.
#pragma once

// The name of the notice in the notice queue (text/notices.h).
constexpr const char* soundNoticeName = "sound";

// Reads M (once per press) and posts the notice; true in the frame M flipped the mute.
bool handleMuteKey();
// Says for a moment whether the sound is on.
void showSoundNotice();
// The notice's words for the current state.
const char* soundNoticeText();
