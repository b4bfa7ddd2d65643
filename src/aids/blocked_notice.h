// When the rules turn the planet back, the player is told what stands in the way. The mountain
// and the pyramid reach well beyond their slopes (the rules measure from one point of each with
// a wide tolerance), so near them a key can seem to do nothing; the notice names the reason.
#pragma once

#include <string>

// The name of the notice in the notice queue (text/notices.h).
constexpr const char* blockedNoticeName = "blocked";

// After the input and the tap step: the turn the keys asked for in this frame.
void noteAskedTurn();
// After the passes: whether the rules took that turn back, and by what.
void updateBlockedNotice();
// After the passes: the planet made less than half the turn the keys asked for in this frame.
bool turnTakenBack();
// Shows the notice for what blocks ("" takes it off the screen).
void showBlockedNotice(const std::string& obstacle);
// The words for what blocks: "Tree", "Mountain" or "Pyramid".
std::string blockedNoticeText(const std::string& obstacle);
