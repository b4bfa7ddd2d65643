// Definitions of the showcase's state, in the order of globals.h.
#include "showcase/globals.h"

bool timingPanelOn = false;
bool tKeyLatch = false;
PassTimings passTimings;
