// State of the showcase's instruments, for those who come to see the techniques: the timing
// panel and the screenshot key. Nothing here changes what the frame draws for the game itself.
#pragma once

#include <GL/glew.h>

#include <deque>
#include <future>
#include <string>

#include "assets/shader.h"

// The passes the panel times, in the order the frame runs them.
// The overlays are the aids' shapes and panels; the text of the frame is drawn after them in one
// batch, and timed on its own.
enum class TimedPass { depth, lit, nightScene, blur, composite, overlays, text };
constexpr int timedPassCount = 7;

// Frames whose timestamps may still be on their way: a frame's are read this many frames later
// at the latest, or dropped.
constexpr int timedFramesInFlight = 4;

// One frame's timestamps: when each pass was handed to the renderer, and when the renderer had
// done it.
struct FrameTimestamps {
    GLint64 begin[timedPassCount] = {};     // nanoseconds on the renderer's clock
    GLuint end[timedPassCount] = {};        // timestamp queries, made when the panel first opens
    bool issued[timedPassCount] = {};       // the pass ran in that frame
    double wallMs = 0.0;                    // the frame by the wall clock, end of the last to its end
    bool waiting = false;                   // issued and not yet read back
};

struct PassTimings {
    FrameTimestamps frames[timedFramesInFlight];  // ring of the last frames' timestamps
    int currentSlot = 0;                    // slot of frames[] of the frame being drawn
    int activePass = -1;                    // pass being timed; -1: none
    double lastEndNs = 0.0;                 // renderer's clock when the last pass read back was done
    double sumMs[timedPassCount] = {};      // milliseconds gathered this second
    int samples[timedPassCount] = {};       // frames of this second in which the pass ran
    double frameSumMs = 0.0;                // whole frames (the wall clock) gathered this second
    double lastFrameEnd = 0.0;              // seconds (GLFW clock) the last frame ended
    int framesGathered = 0;                 // frames gathered this second
    double averageMs[timedPassCount] = {};  // last second's means; < 0: pass did not run
    double averageFrameMs = -1.0;           // last second's mean frame; < 0: none yet
    double secondStart = 0.0;               // seconds (GLFW clock) the gathering began
};

// What one screenshot came to: the console line, and whether the file is there.
struct ScreenshotResult {
    bool saved = false;
    std::string path;     // the file written, absolute; empty when nothing was written
    std::string message;  // "Screenshot saved: <path>" or why it was not
};

// The settings the mode strip and the mode notices name, as the state holds them (state/app.h).
struct ModeSettings {
    bool night = false;        // N
    bool bloom = true;         // B
    bool directional = true;   // F10
    bool shadows = true;       // F6
    bool blending = true;      // F9
    bool filled = true;        // F3: false is wireframe
    bool boxes = false;        // F7
    bool culling = true;       // F8
    bool nearest = true;       // F4
    bool mipmaps = true;       // F5
};

// The render targets the inset (I) shows, in the order the key steps through them; each path
// offers those its passes draw.
enum class InsetTarget { off, shadowMap, cubeMap, hdrScene, brightImage, earlyBlur, blur };

// --- timing panel (T, written by showcase/timing_panel.cpp only)
extern bool timingPanelOn;       // T: per-pass times on the renderer's clock, at the bottom left; off at start
extern bool tKeyLatch;           // T was handled and is held (input/key_latch.h)
extern PassTimings passTimings;  // the panel's timer queries and their means over the last second

// --- mode notices (written by showcase/mode_notice.cpp only)
extern ModeSettings noticedModeSettings;  // the settings as the last frame left them, to tell a key's change

// --- screenshots (F12, written by showcase/screenshot.cpp only)
extern bool f12KeyLatch;          // F12 was handled and is held (input/key_latch.h)
extern std::deque<std::future<ScreenshotResult>> pendingScreenshots;  // files being written, oldest first
extern GLuint screenshotFBO;          // one sample a pixel: the window's samples resolved, made at start-up
extern GLuint screenshotColorbuffer;  // its colour, the window's size

// --- render-target inset (I, written by showcase/target_inset.cpp only)
extern InsetTarget insetTarget;  // the target I chose; off at start
extern bool iKeyLatch;           // I was handled and is held (input/key_latch.h)
extern Shader insetProgram;      // the inset's and the markers' program, made on first use
extern GLuint insetVAO, insetVBO;  // their corners, streamed each frame they show
extern GLuint earlyBlurFBO;          // the blur after its first pair of passes, copied only while the inset shows it
extern GLuint earlyBlurColourbuffer;  // its colour, the blur targets' size and format
extern GLuint blurResultTexture;      // the blur target the last pass of the night's blur wrote; 0 before one ran
extern int blurPassesRun;             // the passes that blur ran

// --- world camera's orbit (G, written by showcase/world_orbit.cpp only)
extern bool gKeyLatch;  // G was handled and is held (input/key_latch.h)
