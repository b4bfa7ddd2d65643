// The help overlay: every key of the game on one panel, shown and hidden with H.
#pragma once

// H flips the overlay once per press.
void handleHelpOverlayKey();
void drawHelpOverlay();

// The panel's place in window pixels (origin at the bottom-left); it grows down from its top.
constexpr float helpPanelLeft = 790.0f;
constexpr float helpPanelWidth = 398.0f;
constexpr float helpPanelTop = 628.0f;
