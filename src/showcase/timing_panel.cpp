// The timing panel (T): per-pass times on the renderer's clock, averaged over a second, beside the
// frame's wall time, drawn
// at the bottom left, clear of the counters, the start card and the help; the mode strip under it.
#include "showcase/timing_panel.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>

#include "state/app.h"
#include "input/key_latch.h"
#include "showcase/mode_strip.h"
#include "state/showcase.h"
#include "text/outlined_text.h"
#include "text/text_renderer.h"

namespace {

constexpr double secondsPerAverage = 1.0;
constexpr float panelX = 25.0f;       // pixels from the left, as the frame-rate line
constexpr float panelTop = 224.0f;    // pixels from the bottom: the title's baseline
constexpr float rowHeight = 24.0f;    // pixels
constexpr float panelScale = 0.4f;
const glm::vec3 titleColour(1.0f, 0.85f, 0.4f);
const glm::vec3 rowColour(0.85f, 0.85f, 0.85f);

const char* const passNames[timedPassCount] = {"depth pass", "lit pass", "night scene", "blur",
                                               "composite",  "overlays", "text"};

// A fresh start each time the panel opens: old figures belong to frames it did not show. The
// queries are made once and kept.
void openPanel()
{
    FrameTimestamps kept[timedFramesInFlight];
    for (int f = 0; f < timedFramesInFlight; ++f)
        kept[f] = passTimings.frames[f];
    passTimings = PassTimings{};
    for (int f = 0; f < timedFramesInFlight; ++f) {
        FrameTimestamps& frame = passTimings.frames[f];
        frame = kept[f];
        if (frame.end[0] == 0)
            glGenQueries(timedPassCount, frame.end);
        frame.waiting = false;
        for (bool& issued : frame.issued)
            issued = false;
    }
    for (double& average : passTimings.averageMs)
        average = -1.0;
    passTimings.secondStart = glfwGetTime();
    passTimings.lastFrameEnd = passTimings.secondStart;
}

bool resultIn(GLuint query)
{
    GLuint available = GL_FALSE;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT_AVAILABLE, &available);
    return available == GL_TRUE;
}

double nanosecondsOf(GLuint query)
{
    GLuint64 value = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &value);
    return static_cast<double>(value);
}

// Adds a frame's pass times to this second's sums once its last timestamp is in; a frame still
// on its way is left for the next look, unless its slot is needed again.
void gatherFrame(FrameTimestamps& frame, bool mustFinish)
{
    if (!frame.waiting)
        return;
    int last = -1;
    for (int p = 0; p < timedPassCount; ++p)
        if (frame.issued[p])
            last = p;
    if (last >= 0 && !mustFinish && !resultIn(frame.end[last]))
        return;
    // The passes ran in the order of their names, and the frames in the order they are read; a
    // pass handed over while the renderer still worked on the one before (of this frame or the
    // last) starts when that one is done.
    double previousEnd = passTimings.lastEndNs;
    for (int p = 0; p < timedPassCount; ++p) {
        if (!frame.issued[p])
            continue;
        const double end = nanosecondsOf(frame.end[p]);
        const double begin = std::max(static_cast<double>(frame.begin[p]), previousEnd);
        passTimings.sumMs[p] += std::max(end - begin, 0.0) / 1.0e6;
        ++passTimings.samples[p];
        previousEnd = std::max(previousEnd, end);
        frame.issued[p] = false;
    }
    passTimings.lastEndNs = previousEnd;
    passTimings.frameSumMs += frame.wallMs;
    ++passTimings.framesGathered;
    frame.waiting = false;
}

void closeSecond(double now)
{
    for (int p = 0; p < timedPassCount; ++p) {
        passTimings.averageMs[p] =
            passTimings.samples[p] > 0 ? passTimings.sumMs[p] / passTimings.samples[p] : -1.0;
        passTimings.sumMs[p] = 0.0;
        passTimings.samples[p] = 0;
    }
    passTimings.averageFrameMs =
        passTimings.framesGathered > 0 ? passTimings.frameSumMs / passTimings.framesGathered : -1.0;
    passTimings.frameSumMs = 0.0;
    passTimings.framesGathered = 0;
    passTimings.secondStart = now;
}

} // namespace

void pollTimingPanelKey()
{
    if (pressedOnce(tKeyLatch, GLFW_KEY_T)) {
        timingPanelOn = !timingPanelOn;
        if (timingPanelOn)
            openPanel();
    }
}

// The start is read from the renderer's clock at once; the end is a timestamp the renderer writes
// when it has done everything before it. Nothing waits for the renderer.
void beginPassTiming(TimedPass pass)
{
    if (!timingPanelOn || passTimings.activePass >= 0)
        return;
    const int p = static_cast<int>(pass);
    FrameTimestamps& frame = passTimings.frames[passTimings.currentSlot];
    if (frame.issued[p])  // a pass runs once a frame; a second run is not timed
        return;
    glGetInteger64v(GL_TIMESTAMP, &frame.begin[p]);
    passTimings.activePass = p;
}

void endPassTiming()
{
    if (!timingPanelOn || passTimings.activePass < 0)
        return;
    const int p = passTimings.activePass;
    FrameTimestamps& frame = passTimings.frames[passTimings.currentSlot];
    glQueryCounter(frame.end[p], GL_TIMESTAMP);
    // The pass goes to the renderer now, on its own: a tiled software renderer would otherwise
    // work on it together with the next pass into the same target, and time them as one.
    glFlush();
    frame.issued[p] = true;
    frame.waiting = true;
    passTimings.activePass = -1;
}

// Every pass's mean is taken over the frames it ran in, the frame's over the same frames as they
// are read back: on one path the rows add up to the frame row.
void collectPassTimings()
{
    if (!timingPanelOn)
        return;
    // From the end of one frame to the end of this one: the frame as long as it really was, where
    // the game's own step stops at a quarter second. It is counted with the frame's passes.
    const double now = glfwGetTime();
    passTimings.frames[passTimings.currentSlot].wallMs = (now - passTimings.lastFrameEnd) * 1000.0;
    passTimings.lastFrameEnd = now;
    // Oldest first; the slot the next frame reuses is read now, waiting if it must.
    const int next = (passTimings.currentSlot + 1) % timedFramesInFlight;
    for (int k = 1; k <= timedFramesInFlight; ++k) {
        const int f = (passTimings.currentSlot + k) % timedFramesInFlight;
        gatherFrame(passTimings.frames[f], f == next);
    }
    passTimings.currentSlot = next;
    if (now - passTimings.secondStart >= secondsPerAverage)
        closeSecond(now);
}

void drawTimingPanel()
{
    if (!timingPanelOn)
        return;
    float y = panelTop;
    textRenderer.beginBatch();
    renderOutlinedText(timingPanelTitle(nightMode, directionalShadow, shadowsOn, bloomOn), panelX, y, panelScale,
                       titleColour);
    double passes = 0.0;
    for (int p = 0; p < timedPassCount; ++p) {
        y -= rowHeight;
        const TimedPass pass = static_cast<TimedPass>(p);
        std::string row = timingPanelRow(pass, passTimings.averageMs[p]);
        if (passTimings.averageMs[p] >= 0.0)
            row += timingPanelIdleNote(pass, nightMode, shadowsOn, bloomOn);
        renderOutlinedText(row, panelX, y, panelScale, rowColour);
        passes += passTimings.averageMs[p] > 0.0 ? passTimings.averageMs[p] : 0.0;
    }
    renderOutlinedText(timingPanelFrameRow(passes, passTimings.averageFrameMs), panelX, y - rowHeight, panelScale,
                       titleColour);
    drawModeStrip();
    textRenderer.endBatch();
}

std::string timingPanelTitle(bool night, bool directional, bool shadows, bool bloom)
{
    if (night)
        return bloom ? "Night path, bloom on" : "Night path, bloom off";
    std::string title = directional ? "Day path, directional shadows" : "Day path, cube-map shadows";
    return shadows ? title : title + " (off)";
}

std::string timingPanelRow(TimedPass pass, double averageMs)
{
    const char* name = passNames[static_cast<int>(pass)];
    char line[48];
    if (averageMs < 0.0)
        std::snprintf(line, sizeof line, "%s: -", name);
    else
        std::snprintf(line, sizeof line, "%s: %.1f ms", name, averageMs);
    return line;
}

std::string timingPanelIdleNote(TimedPass pass, bool night, bool shadows, bool bloom)
{
    // Both passes run on their path whatever the setting: the lit pass and the composite leave out
    // what they drew.
    if (pass == TimedPass::depth && !night && !shadows)
        return " - runs with shadows off";
    if (pass == TimedPass::blur && night && !bloom)
        return " - runs with bloom off";
    return "";
}

std::string timingPanelFrameRow(double passesMs, double frameMs)
{
    char line[80];
    if (frameMs < 0.0)
        std::snprintf(line, sizeof line, "frame: -");
    else
        std::snprintf(line, sizeof line, "frame: %.1f ms = passes %.1f + rest %.1f", frameMs, passesMs,
                      frameMs - passesMs);
    return line;
}
