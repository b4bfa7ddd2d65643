// The help overlay: every key of the game on one panel, shown and hidden with H.
#pragma once

// H flips the overlay once per press.
void handleHelpOverlayKey();
void drawHelpOverlay();
