// The mode strip's words without OpenGL: the path and the shadow technique first, then every
// setting a key has moved from its start, read from the game's own settings.
#include <gtest/gtest.h>

#include <string>

#include "showcase/mode_notice.h"
#include "showcase/mode_strip.h"
#include "state/app.h"
#include "state/showcase.h"
#include "text/notices.h"

namespace {

ModeSettings atStart() { return ModeSettings{}; }

TEST(ModeStrip, NamesThePathTheTechniqueAndEverySettingAwayFromItsStart)
{
    struct Case {
        const char* name;
        ModeSettings settings;
        const char* text;
    };
    auto with = [](auto change) {
        ModeSettings s = atStart();
        change(s);
        return s;
    };
    const Case cases[] = {
        {"start", atStart(), "Day: 2D shadow map"},
        {"cube map", with([](ModeSettings& s) { s.directional = false; }), "Day: cube-map shadows"},
        {"shadows off, 2D map", with([](ModeSettings& s) { s.shadows = false; }), "Day: shadows off"},
        {"shadows off, cube map", with([](ModeSettings& s) { s.shadows = false; s.directional = false; }),
         "Day: shadows off"},
        {"night", with([](ModeSettings& s) { s.night = true; }), "Night: bloom on"},
        {"night without bloom", with([](ModeSettings& s) { s.night = true; s.bloom = false; }), "Night: bloom off"},
        // Bloom and the shadows belong to one path each: the other path's keys say nothing.
        {"bloom off by day", with([](ModeSettings& s) { s.bloom = false; }), "Day: 2D shadow map"},
        {"shadows off at night", with([](ModeSettings& s) { s.night = true; s.shadows = false; s.directional = false; }),
         "Night: bloom on"},
        {"wireframe", with([](ModeSettings& s) { s.filled = false; }), "Day: 2D shadow map | wireframe"},
        {"boxes at night", with([](ModeSettings& s) { s.night = true; s.boxes = true; }), "Night: bloom on | boxes"},
        {"blending off", with([](ModeSettings& s) { s.blending = false; }), "Day: 2D shadow map | blending off"},
        {"bilinear", with([](ModeSettings& s) { s.nearest = false; }), "Day: 2D shadow map | bilinear sampling"},
        {"no mip-maps", with([](ModeSettings& s) { s.mipmaps = false; }), "Day: 2D shadow map | mip-mapping off"},
        {"culling off", with([](ModeSettings& s) { s.culling = false; }), "Day: 2D shadow map | culling off"},
        {"two, in the keys' order", with([](ModeSettings& s) { s.blending = false; s.filled = false; }),
         "Day: 2D shadow map | wireframe | blending off"},
        {"everything moved",
         ModeSettings{true, false, false, false, false, false, true, false, false, false},
         "Night: bloom off | wireframe | bilinear sampling | mip-mapping off | boxes | culling off | blending off"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modeStripText(c.settings), c.text) << c.name;
}

// Each setting the strip names is the game's own: flipping that one global, and no other, brings
// its words onto the strip.
TEST(ModeStrip, ReadsEachSettingFromTheGame)
{
    ASSERT_EQ(modeStripText(currentModeSettings()), "Day: 2D shadow map") << "the game starts at the strip's start";
    struct Case {
        bool* setting;
        const char* text;
    };
    const Case cases[] = {
        {&nightMode, "Night: bloom on"},
        {&directionalShadow, "Day: cube-map shadows"},
        {&shadowsOn, "Day: shadows off"},
        {&polygonFill, "Day: 2D shadow map | wireframe"},
        {&nearestSampling, "Day: 2D shadow map | bilinear sampling"},
        {&mipMapping, "Day: 2D shadow map | mip-mapping off"},
        {&showBoundingBoxes, "Day: 2D shadow map | boxes"},
        {&frustumCullingOn, "Day: 2D shadow map | culling off"},
        {&blendingOn, "Day: 2D shadow map | blending off"},
    };
    for (const Case& c : cases) {
        *c.setting = !*c.setting;
        EXPECT_EQ(modeStripText(currentModeSettings()), c.text);
        *c.setting = !*c.setting;
    }
    nightMode = true;
    bloomOn = false;
    EXPECT_EQ(modeStripText(currentModeSettings()), "Night: bloom off");
}

// A key's change is told on the screen in its console line's words, either way; no change, no
// notice; two in one frame, the later key's.
TEST(ModeNotice, TellsTheChangedSettingInItsConsoleWords)
{
    struct Case {
        const char* name;
        void (*change)(ModeSettings&);
        const char* on;   // from the start to the change
        const char* off;  // and back
    };
    const Case cases[] = {
        {"N", [](ModeSettings& s) { s.night = true; }, "Nightmode on", "Nightmode off"},
        {"B", [](ModeSettings& s) { s.bloom = false; }, "Bloom off", "Bloom on"},
        {"F3", [](ModeSettings& s) { s.filled = false; }, "Wireframe on", "Wireframe off"},
        {"F4", [](ModeSettings& s) { s.nearest = false; }, "Texture sampling bilinear", "Texture sampling neighbor"},
        {"F5", [](ModeSettings& s) { s.mipmaps = false; }, "Mip mapping off", "Mip mapping neighbor"},
        {"F6", [](ModeSettings& s) { s.shadows = false; }, "Shadows off", "Shadows on"},
        {"F7", [](ModeSettings& s) { s.boxes = true; }, "BoundingBox on", "BoundingBox off"},
        {"F8", [](ModeSettings& s) { s.culling = false; }, "View Frustum Culling off", "View Frustum Culling on"},
        {"F9", [](ModeSettings& s) { s.blending = false; }, "Blending off", "Blending on"},
        {"F10", [](ModeSettings& s) { s.directional = false; }, "Shadow: Omnidirectional shadow mapping",
         "Shadow: Shadow Mapping"},
    };
    for (const Case& c : cases) {
        ModeSettings changed = atStart();
        c.change(changed);
        EXPECT_EQ(modeChangeText(atStart(), changed), c.on) << c.name;
        EXPECT_EQ(modeChangeText(changed, atStart()), c.off) << c.name;
    }
    EXPECT_EQ(modeChangeText(atStart(), atStart()), "");
    ModeSettings two = atStart();
    two.filled = false;
    two.blending = false;
    EXPECT_EQ(modeChangeText(atStart(), two), "Blending off");
}

// Once a frame the game's settings are compared with the last frame's: a key's change is posted
// once, and the frames after it post nothing more.
TEST(ModeNotice, PostsEachChangeOnce)
{
    const bool found = polygonFill;
    polygonFill = true;
    noticedModeSettings = currentModeSettings();
    dropNotice("mode");
    noticeModeChanges();
    EXPECT_FALSE(noticeShown("mode")) << "nothing changed";
    polygonFill = !polygonFill;
    noticeModeChanges();
    EXPECT_EQ(noticeText("mode"), "Wireframe on");
    dropNotice("mode");
    noticeModeChanges();
    EXPECT_FALSE(noticeShown("mode")) << "the change was told already";
    polygonFill = !polygonFill;
    noticeModeChanges();
    EXPECT_EQ(noticeText("mode"), "Wireframe off");
    dropNotice("mode");
    polygonFill = found;
}

} // namespace
