// Mode notices: each setting a key changes (N, B, F3 to F10) is also told on the screen for a
// moment, in the words of its console line, so a visitor watching the picture sees what a key did.
#pragma once

#include <string>

#include "state/showcase.h"

// The console line of the setting that differs between the two, or "" when none does. Of two
// settings changed in one frame, the later key's.
std::string modeChangeText(const ModeSettings& before, const ModeSettings& after);
// Once a frame, after the keys: posts the change since the last frame as a notice.
void noticeModeChanges();
