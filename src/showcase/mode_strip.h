// The mode strip: one line along the bottom of the screen, under the timing panel (T) and shown
// with it, naming the path the frame takes, the shadow technique by day, and every setting a key
// has moved from its start value. Without it only the console tells what F3..F9 did.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "state/showcase.h"

// Where the strip's line goes: its pen on the baseline, pixels from the bottom-left, and its
// scale. Below the panel's last row, the bottom notices and the help overlay's panel.
constexpr float modeStripX = 25.0f;
constexpr float modeStripBaseline = 8.0f;
constexpr float modeStripScale = 0.32f;
inline const glm::vec3 modeStripColour(0.55f, 0.9f, 1.0f);  // apart from the panel's gold and grey

// The settings as the game has them now.
ModeSettings currentModeSettings();
// The strip's words: the path first ("Day: 2D shadow map", "Night: bloom off"), then the settings
// away from their start, each after a bar.
std::string modeStripText(const ModeSettings& settings);
// Draws the strip (as text of the frame's batch) while the timing panel is shown.
void drawModeStrip();
