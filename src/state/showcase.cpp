// Definitions of the showcase's state, in the order of globals.h.
#include "state/showcase.h"

// Every instrument starts off, and every GL name starts at 0, meaning not yet made.
bool timingPanelOn = false;
bool tKeyLatch = false;
PassTimings passTimings;

ModeSettings noticedModeSettings;

bool f12KeyLatch = false;
std::deque<std::future<ScreenshotResult>> pendingScreenshots;
GLuint screenshotFBO = 0;
GLuint screenshotColorbuffer = 0;

InsetTarget insetTarget = InsetTarget::off;
bool iKeyLatch = false;
Shader insetProgram;
GLuint insetVAO = 0;
GLuint insetVBO = 0;
GLuint earlyBlurFBO = 0;
GLuint earlyBlurColourbuffer = 0;
GLuint blurResultTexture = 0;
// Zero, together with a zero blurResultTexture, means no night blur has run yet.
int blurPassesRun = 0;

bool gKeyLatch = false;
