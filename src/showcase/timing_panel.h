// The timing panel (T): the active path and technique, and the time each pass of the frame
// takes, averaged over the last second, beside the frame's own time by the wall clock (the game's
// step is capped at a quarter second; a slower frame is shown as long as it was). A pass
// runs from when it is handed to the renderer (or, if later, when the renderer has done the pass
// before) to a timestamp the renderer writes when it has done the pass, read back a few frames
// later when it is in: the panel never holds the frame up, and the passes follow one another on
// one clock, so their times add up within the frame. Hidden, the panel costs nothing.
#pragma once

#include <GL/glew.h>

#include <string>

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
    int currentFrame = 0;                   // slot of the frame being drawn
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
// The last row: the whole frame by the wall clock, split into the timed passes and the rest
// (input, rules, the swap), or a dash before the first second is in.
std::string timingPanelFrameRow(double passesMs, double frameMs);
