// What the screen says while the world stands still (the pause itself: game/pause.h).
#pragma once

// "Paused - P to go on", over everything else.
void drawPauseNotice();
