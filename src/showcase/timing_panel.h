// The timing panel (T): the active path and technique, and the time each pass of the frame
// takes on the renderer, averaged over the last second, beside the frame's own time by the wall
// clock (the game's step is capped at a quarter second; a slower frame is shown as long as it
// was). A pass runs from when it is handed to the renderer (or, if later, when the renderer has
// done the pass before) to a timestamp the renderer writes when it has done the pass, read back
// a few frames later when it is in: the panel never holds the frame up, and the passes follow one
// another on one clock, so their times add up within the frame. Hidden, the panel costs nothing.
// The mode strip (showcase/mode_strip.h) is drawn with it, under its last row.
#pragma once

#include <GL/glew.h>

#include <string>

#include "state/showcase.h"

// T flips the panel; it prints nothing, so the console keeps to the game's messages.
void pollTimingPanelKey();
// Brackets one pass; both do nothing while the panel is hidden.
void beginPassTiming(TimedPass pass);
void endPassTiming();
// After the frame's last pass: adds the frame to this second's sums and closes a finished second.
void collectPassTimings();
void drawTimingPanel();

// What the panel's first row says: the path and, by day, the shadow technique.
std::string timingPanelTitle(bool night, bool directional, bool shadows, bool bloom);
// One row of the panel: the pass's name and its mean time, or a dash when it did not run.
std::string timingPanelRow(TimedPass pass, double averageMs);
// What a row adds when its pass runs though what it is for is switched off: the depth pass with
// the shadows off (F6), the blur with bloom off (B). Empty otherwise.
std::string timingPanelIdleNote(TimedPass pass, bool night, bool shadows, bool bloom);
// The last row: the whole frame by the wall clock, split into the timed passes and the rest
// (input, rules, the swap), or a dash before the first second is in.
std::string timingPanelFrameRow(double passesMs, double frameMs);
