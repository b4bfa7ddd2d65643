// The turning speed notice: a changed speed shows briefly; speed 0 keeps a hint on screen.
#pragma once

// The name of the notice in the notice queue (text/notices.h).
constexpr const char* speedNoticeName = "speed";

// Posts the notice of a change of the turning speed since the last frame.
void updateSpeedNotice();
// The hint at speed 0.
void drawSpeedNotice();
