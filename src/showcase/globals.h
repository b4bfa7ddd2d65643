// State of the showcase's instruments, for those who come to see the techniques: the timing
// panel. Nothing here changes what the frame draws for the game itself.
#pragma once

#include "showcase/timing_panel.h"

// --- timing panel (T, written by showcase/timing_panel.cpp only)
extern bool timingPanelOn;       // T: per-pass GPU times drawn under the frame-rate line; off at start
extern bool tKeyLatch;           // T's press has been handled and the key is still held
extern PassTimings passTimings;  // the panel's timer queries and their means over the last second
