// The timing panel's words without OpenGL: the title names the path and the technique, each row
// a pass and its mean time, or a dash when the pass did not run.
#include <gtest/gtest.h>

#include <string>

#include "showcase/timing_panel.h"

namespace {

TEST(TimingPanel, TitleNamesThePathAndTheTechnique)
{
    struct Case {
        bool night, directional, shadows, bloom;
        const char* title;
    };
    const Case cases[] = {
        {false, true, true, true, "Day path, directional shadows"},
        {false, false, true, true, "Day path, cube-map shadows"},
        {false, true, false, true, "Day path, directional shadows (off)"},
        {true, true, true, true, "Night path, bloom on"},
        {true, false, false, false, "Night path, bloom off"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timingPanelTitle(c.night, c.directional, c.shadows, c.bloom), c.title);
}

TEST(TimingPanel, RowShowsTheMeanInMillisecondsOrADash)
{
    struct Case {
        TimedPass pass;
        double averageMs;
        const char* row;
    };
    const Case cases[] = {
        {TimedPass::depth, 6.14, "depth pass: 6.1 ms"},
        {TimedPass::lit, 28.75, "lit pass: 28.8 ms"},
        {TimedPass::nightScene, -1.0, "night scene: -"},
        {TimedPass::blur, 0.0, "blur: 0.0 ms"},
        {TimedPass::composite, 123.45, "composite: 123.5 ms"},
        {TimedPass::overlays, 2.26, "overlays: 2.3 ms"},
        {TimedPass::text, 0.04, "text: 0.0 ms"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timingPanelRow(c.pass, c.averageMs), c.row);
}

// A pass that runs though its effect is switched off says so; the others, and the same passes
// with their effect on, add nothing.
TEST(TimingPanel, MarksThePassesThatRunWithTheirEffectOff)
{
    struct Case {
        TimedPass pass;
        bool night, shadows, bloom;
        const char* note;
    };
    const Case cases[] = {
        {TimedPass::depth, false, false, true, " - runs with shadows off"},
        {TimedPass::depth, false, true, true, ""},
        {TimedPass::lit, false, false, true, ""},
        {TimedPass::blur, true, true, false, " - runs with bloom off"},
        {TimedPass::blur, true, true, true, ""},
        {TimedPass::composite, true, true, false, ""},
        {TimedPass::nightScene, true, false, false, ""},
        // Each setting belongs to one path: the other path's passes do not run at all.
        {TimedPass::depth, true, false, false, ""},
        {TimedPass::blur, false, false, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timingPanelIdleNote(c.pass, c.night, c.shadows, c.bloom), c.note);
}

TEST(TimingPanel, FrameRowSplitsTheFrameIntoPassesAndTheRest)
{
    struct Case {
        double passesMs, frameMs;
        const char* row;
    };
    const Case cases[] = {
        {150.0, 200.0, "frame: 200.0 ms = passes 150.0 + rest 50.0"},
        {12.34, 16.7, "frame: 16.7 ms = passes 12.3 + rest 4.4"},
        {0.0, -1.0, "frame: -"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timingPanelFrameRow(c.passesMs, c.frameMs), c.row);
}

} // namespace
