// The timing panel (T): per-pass GPU times from timer queries, averaged over a second and drawn
// at the bottom left, clear of the counters, the start card and the help.
#include "showcase/timing_panel.h"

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

// A fresh start each time the panel opens: old results belong to frames it did not show.
void openPanel()
{
    if (passTimings.queries[0][0] == 0)
        glGenQueries(timerQueryFrames * timedPassCount, &passTimings.queries[0][0]);
    for (int s = 0; s < timerQueryFrames; ++s)
        for (int p = 0; p < timedPassCount; ++p)
            passTimings.issued[s][p] = false;
    for (int p = 0; p < timedPassCount; ++p) {
        passTimings.sumMs[p] = 0.0;
        passTimings.samples[p] = 0;
        passTimings.averageMs[p] = -1.0;
    }
    passTimings.activePass = -1;
    passTimings.secondStart = glfwGetTime();
}

// Takes in the results of one row of queries; one still running is dropped, never waited for.
void gatherSlot(int slot)
{
    for (int p = 0; p < timedPassCount; ++p) {
        if (!passTimings.issued[slot][p])
            continue;
        passTimings.issued[slot][p] = false;
        GLint available = 0;
        glGetQueryObjectiv(passTimings.queries[slot][p], GL_QUERY_RESULT_AVAILABLE, &available);
        if (!available)
            continue;
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v(passTimings.queries[slot][p], GL_QUERY_RESULT, &nanoseconds);
        passTimings.sumMs[p] += static_cast<double>(nanoseconds) * 1e-6;
        ++passTimings.samples[p];
    }
}

// A second closes on the first frame after it in which some result has come in: at a frame or
// two a second the panel keeps its last means rather than blanking between results.
void closeSecond(double now)
{
    bool anyResult = false;
    for (int p = 0; p < timedPassCount; ++p)
        anyResult = anyResult || passTimings.samples[p] > 0;
    if (!anyResult)
        return;
    for (int p = 0; p < timedPassCount; ++p) {
        passTimings.averageMs[p] =
            passTimings.samples[p] > 0 ? passTimings.sumMs[p] / passTimings.samples[p] : -1.0;
        passTimings.sumMs[p] = 0.0;
        passTimings.samples[p] = 0;
    }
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

void beginPassTiming(TimedPass pass)
{
    if (!timingPanelOn || passTimings.activePass >= 0)
        return;
    const int p = static_cast<int>(pass);
    glBeginQuery(GL_TIME_ELAPSED, passTimings.queries[passTimings.slot][p]);
    passTimings.activePass = p;
}

void endPassTiming()
{
    if (!timingPanelOn || passTimings.activePass < 0)
        return;
    glEndQuery(GL_TIME_ELAPSED);
    passTimings.issued[passTimings.slot][passTimings.activePass] = true;
    passTimings.activePass = -1;
}

void collectPassTimings()
{
    if (!timingPanelOn)
        return;
    // The next row was filled timerQueryFrames - 1 frames ago: its results are read now, just
    // before its queries run again.
    passTimings.slot = (passTimings.slot + 1) % timerQueryFrames;
    gatherSlot(passTimings.slot);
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
    double total = 0.0;
    for (int p = 0; p < timedPassCount; ++p) {
        y -= rowHeight;
        renderOutlinedText(timingPanelRow(static_cast<TimedPass>(p), passTimings.averageMs[p]), panelX, y, panelScale,
                           rowColour);
        total += passTimings.averageMs[p] > 0.0 ? passTimings.averageMs[p] : 0.0;
    }
    char line[48];
    std::snprintf(line, sizeof line, "GPU total: %.1f ms", total);
    renderOutlinedText(line, panelX, y - rowHeight, panelScale, titleColour);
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
