// Definitions of the showcase's state, in the order of globals.h.
#include "state/showcase.h"

bool timingPanelOn = false;
bool tKeyLatch = false;
PassTimings passTimings;

ModeSettings noticedModeSettings;

bool f12KeyLatch = false;
std::deque<std::future<ScreenshotResult>> pendingScreenshots;
GLuint screenshotFBO = 0;
GLuint screenshotColorbuffer = 0;
