// The timing panel (T): per-pass wall times, averaged over a second, beside the frame time, drawn
// at the bottom left, clear of the counters, the start card and the help.
#include "showcase/timing_panel.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>

#include "app/globals.h"
#include "input/controls.h"
#include "showcase/globals.h"
#include "text/outlined_text.h"
#include "text/text_renderer.h"

namespace {

constexpr double secondsPerAverage = 1.0;
constexpr float panelX = 25.0f;       // pixels from the left, as the frame-rate line
constexpr float panelTop = 200.0f;    // pixels from the bottom: the title's baseline
constexpr float rowHeight = 24.0f;    // pixels
constexpr float panelScale = 0.4f;
const glm::vec3 titleColour(1.0f, 0.85f, 0.4f);
const glm::vec3 rowColour(0.85f, 0.85f, 0.85f);

const char* const passNames[timedPassCount] = {"depth pass", "lit pass", "night scene", "blur", "composite",
                                               "text"};

// A fresh start each time the panel opens: old figures belong to frames it did not show.
void openPanel()
{
    passTimings = PassTimings{};
    for (double& average : passTimings.averageMs)
        average = -1.0;
    passTimings.secondStart = glfwGetTime();
}

void closeSecond(double now)
{
    for (int p = 0; p < timedPassCount; ++p) {
        passTimings.averageMs[p] =
            passTimings.samples[p] > 0 ? passTimings.sumMs[p] / passTimings.samples[p] : -1.0;
        passTimings.sumMs[p] = 0.0;
        passTimings.samples[p] = 0;
    }
    passTimings.averageFrameMs = passTimings.frames > 0 ? passTimings.frameSumMs / passTimings.frames : -1.0;
    passTimings.frameSumMs = 0.0;
    passTimings.frames = 0;
    passTimings.secondStart = now;
}

} // namespace

void pollTimingPanelKey()
{
    if (keyPressed(GLFW_KEY_T) && !tKeyLatch) {
        tKeyLatch = true;
        timingPanelOn = !timingPanelOn;
        if (timingPanelOn)
            openPanel();
    }
    if (!keyPressed(GLFW_KEY_T))
        tKeyLatch = false;
}

// The renderer may still be working on what came before: that is finished first, so it is not
// counted here, and this pass is finished before its time is read.
void beginPassTiming(TimedPass pass)
{
    if (!timingPanelOn || passTimings.activePass >= 0)
        return;
    glFinish();
    passTimings.activePass = static_cast<int>(pass);
    passTimings.startedAt = glfwGetTime();
}

void endPassTiming()
{
    if (!timingPanelOn || passTimings.activePass < 0)
        return;
    glFinish();
    const int p = passTimings.activePass;
    passTimings.frameMs[p] += (glfwGetTime() - passTimings.startedAt) * 1000.0;
    passTimings.ranThisFrame[p] = true;
    passTimings.activePass = -1;
}

// Every pass's mean is taken over the frames it ran in, the frame's over every frame: on one path
// they are the same frames, so the rows add up to the frame row.
void collectPassTimings()
{
    if (!timingPanelOn)
        return;
    for (int p = 0; p < timedPassCount; ++p) {
        if (passTimings.ranThisFrame[p]) {
            passTimings.sumMs[p] += passTimings.frameMs[p];
            ++passTimings.samples[p];
        }
        passTimings.frameMs[p] = 0.0;
        passTimings.ranThisFrame[p] = false;
    }
    passTimings.frameSumMs += static_cast<double>(deltaTime) * 1000.0;
    ++passTimings.frames;
    const double now = glfwGetTime();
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
        renderOutlinedText(timingPanelRow(static_cast<TimedPass>(p), passTimings.averageMs[p]), panelX, y, panelScale,
                           rowColour);
        passes += passTimings.averageMs[p] > 0.0 ? passTimings.averageMs[p] : 0.0;
    }
    renderOutlinedText(timingPanelFrameRow(passes, passTimings.averageFrameMs), panelX, y - rowHeight, panelScale,
                       titleColour);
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
