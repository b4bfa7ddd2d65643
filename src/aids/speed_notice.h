// The turning speed notice: a changed speed shows briefly; speed 0 keeps a hint on screen.
#pragma once

// Notices a change of the turning speed since the last frame and counts the notice down.
void updateSpeedNotice();
void drawSpeedNotice();
