// State of the showcase's instruments, for those who come to see the techniques: the timing
// panel and the screenshot key. Nothing here changes what the frame draws for the game itself.
#pragma once

#include <GL/glew.h>

#include <deque>
#include <future>
#include <string>

#include "showcase/screenshot.h"
#include "showcase/timing_panel.h"

// --- timing panel (T, written by showcase/timing_panel.cpp only)
extern bool timingPanelOn;       // T: per-pass GPU times drawn under the frame-rate line; off at start
extern bool tKeyLatch;           // T's press has been handled and the key is still held
extern PassTimings passTimings;  // the panel's timer queries and their means over the last second

// --- screenshots (F12, written by showcase/screenshot.cpp only)
extern bool f12KeyLatch;          // F12's press has been handled and the key is still held
extern std::deque<std::future<ScreenshotResult>> pendingScreenshots;  // files being written, oldest first
extern std::string screenshotNotice;  // what the screen says about the last file
extern bool screenshotNoticeSaved;    // the last file was written
extern double screenshotNoticeUntil;  // GLFW clock seconds until which the notice shows
extern GLuint screenshotFBO;          // one sample a pixel: the window's samples resolved, made at start-up
extern GLuint screenshotColorbuffer;  // its colour, the window's size
