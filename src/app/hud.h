// Heads-up text (counters, frame rate) and the win screen.
#pragma once

void drawHud();
