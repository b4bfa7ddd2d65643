// The timing panel (T): the active path and technique, and the wall time each pass of the frame
// takes, averaged over the last second, beside the frame's own time. While the panel is shown
// every pass is finished before the next starts (glFinish), so each figure is the time the pass
// holds the frame and the figures add up to it; hidden, the panel costs nothing.
#pragma once

#include <string>

// The passes the panel times, in the order the frame runs them.
enum class TimedPass { depth, lit, nightScene, blur, composite, text };
constexpr int timedPassCount = 6;

struct PassTimings {
    double startedAt = 0.0;                 // seconds (GLFW clock) the running pass began
    int activePass = -1;                    // pass being timed; -1: none
    double frameMs[timedPassCount] = {};    // this frame's milliseconds per pass
    bool ranThisFrame[timedPassCount] = {}; // the pass ran in this frame
    double sumMs[timedPassCount] = {};      // milliseconds gathered this second
    int samples[timedPassCount] = {};       // frames of this second in which the pass ran
    double frameSumMs = 0.0;                // whole frames (the game's clock) gathered this second
    int frames = 0;                         // frames gathered this second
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
// The last row: the whole frame by the game's clock, split into the timed passes and the rest
// (input, rules, the swap), or a dash before the first second is in.
std::string timingPanelFrameRow(double passesMs, double frameMs);
