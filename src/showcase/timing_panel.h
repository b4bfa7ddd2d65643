// The timing panel (T): the active path and technique, and what each pass of the frame costs on
// the GPU, averaged over the last second. Timer queries run only while the panel is shown.
#pragma once

#include <GL/glew.h>

#include <string>

// The passes the panel times, in the order the frame runs them.
enum class TimedPass { depth, lit, nightScene, blur, composite, text };
constexpr int timedPassCount = 6;
// Frames a query has to deliver its result before its object is used again: the result is read
// late so that reading it never waits for the GPU.
constexpr int timerQueryFrames = 3;

struct PassTimings {
    GLuint queries[timerQueryFrames][timedPassCount] = {};  // query names, made when the panel opens
    bool issued[timerQueryFrames][timedPassCount] = {};     // the query ran and awaits reading
    int slot = 0;                                           // row of queries this frame uses
    int activePass = -1;                                    // pass whose query runs; -1: none
    double sumMs[timedPassCount] = {};                      // GPU milliseconds gathered this second
    int samples[timedPassCount] = {};                       // results gathered this second
    double averageMs[timedPassCount] = {};                  // last second's means; < 0: pass did not run
    double secondStart = 0.0;                               // seconds (GLFW clock) the gathering began
};

// T flips the panel; it prints nothing, so the console keeps to the game's messages.
void pollTimingPanelKey();
// Brackets one pass with a timer query; both do nothing while the panel is hidden.
void beginPassTiming(TimedPass pass);
void endPassTiming();
// After the frame's last pass: reads the results that have arrived and closes a finished second.
void collectPassTimings();
void drawTimingPanel();

// What the panel's first row says: the path and, by day, the shadow technique.
std::string timingPanelTitle(bool night, bool directional, bool shadows, bool bloom);
// One row of the panel: the pass's name and its mean time, or a dash when it did not run.
std::string timingPanelRow(TimedPass pass, double averageMs);
