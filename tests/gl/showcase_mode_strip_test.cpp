// The mode strip read back from the window: drawn with the timing panel and only with it, its
// words those of the settings, on rows of its own under the panel, where nothing else draws.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <cmath>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "aids/help_overlay.h"
#include "app/hud.h"
#include "audio/sound_notice.h"
#include "frame_pixels.h"
#include "gl_env.h"
#include "platform/gamepad.h"
#include "showcase/mode_strip.h"
#include "showcase/timing_panel.h"
#include "state/aids.h"
#include "state/app.h"
#include "state/showcase.h"
#include "state/text.h"
#include "text/notices.h"
#include "text/outlined_text.h"
#include "text/text_renderer.h"

namespace {

// A flat scene, near none of the text's colours.
const glm::ivec3 scenePixel(77, 51, 89);
const glm::vec3 sceneColour = glm::vec3(scenePixel) / 255.0f;
const PixelTest stripInk = near(glm::ivec3(glm::round(modeStripColour * 255.0f)), 12);
const PixelTest notStripInk = [](glm::ivec3 p) { return !stripInk(p); };

// Every setting the strip can name moved from its start: its longest line.
const ModeSettings everythingMoved{true, false, false, false, false, false, true, false, false, false};

// The rectangle the strip's text may cover, outline included, a pixel of slack around it.
PixelBox stripBox(const std::string& text)
{
    return {static_cast<int>(modeStripX) - 2,
            static_cast<int>(std::floor(modeStripBaseline - noticeDescent(modeStripScale))) - 1,
            static_cast<int>(std::ceil(modeStripX + textWidth(text, modeStripScale))) + 2,
            static_cast<int>(std::ceil(modeStripBaseline + noticeAscent(modeStripScale))) + 1};
}

// The runs of rows, bottom first, where the picture differs from the flat scene: [first, last + 1).
std::vector<std::pair<int, int>> changedRows(const Image& picture, int below)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < below; ++y) {
        bool changed = false;
        for (int x = 0; x < picture.width && !changed; ++x)
            changed = picture.at(x, y) != scenePixel;
        if (!changed)
            continue;
        if (!runs.empty() && runs.back().second == y)
            ++runs.back().second;
        else
            runs.push_back({y, y + 1});
    }
    return runs;
}

// The rightmost column in the box that differs from the scene; box.x0 - 1 when none does.
int lastChangedColumn(const Image& picture, const PixelBox& box)
{
    for (int x = box.x1 - 1; x >= box.x0; --x)
        for (int y = box.y0; y < box.y1; ++y)
            if (picture.at(x, y) != scenePixel)
                return x;
    return box.x0 - 1;
}

class ModeStripPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (textRenderer.vao == 0)
            textRenderer.init(1200.0f, 800.0f);
        while (glGetError() != GL_NO_ERROR) {}
    }

    void TearDown() override
    {
        nightMode = saved.night;
        bloomOn = saved.bloom;
        directionalShadow = saved.directional;
        shadowsOn = saved.shadows;
        blendingOn = saved.blending;
        polygonFill = saved.filled;
        showBoundingBoxes = saved.boxes;
        frustumCullingOn = saved.culling;
        nearestSampling = saved.nearest;
        mipMapping = saved.mipmaps;
        timingPanelOn = savedPanel;
        helpOverlayOn = savedHelp;
        frameTimeOn = savedFrameTime;
        notices = savedNotices;
        heartsLeft = savedCounts.first;
        diamondsLeft = savedCounts.second;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        if (HasFailure() && !picture.rgb.empty()) {
            const std::string dir = scratchDirectory("mode-strip");
            saveImage(picture, dir + "/actual.ppm");
            std::cout << "picture saved in " << dir << std::endl;
        }
    }

    static void useSettings(const ModeSettings& s)
    {
        nightMode = s.night;
        bloomOn = s.bloom;
        directionalShadow = s.directional;
        shadowsOn = s.shadows;
        blendingOn = s.blending;
        polygonFill = s.filled;
        showBoundingBoxes = s.boxes;
        frustumCullingOn = s.culling;
        nearestSampling = s.nearest;
        mipMapping = s.mipmaps;
    }

    static void paintScene()
    {
        glClearColor(sceneColour.r, sceneColour.g, sceneColour.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // The panel as the frame draws it: in the frame's one batch of text.
    Image panelPicture(bool shown)
    {
        timingPanelOn = shown;
        paintScene();
        textRenderer.beginBatch();
        drawTimingPanel();
        textRenderer.endBatch();
        return readWindow();
    }

    ModeSettings saved = currentModeSettings();
    bool savedPanel = timingPanelOn;
    bool savedHelp = helpOverlayOn;
    bool savedFrameTime = frameTimeOn;
    NoticeQueue savedNotices = notices;
    std::pair<int, int> savedCounts{heartsLeft, diamondsLeft};
    GamePipelineState gameState;
    Image picture;
};

TEST_F(ModeStripPicture, ShowsTheSettingsWordsUnderThePanelOnlyWhileThePanelIs)
{
    struct Case {
        const char* name;
        ModeSettings settings;
    };
    ModeSettings wireframeCube;
    wireframeCube.directional = false;
    wireframeCube.filled = false;
    ModeSettings nightBoxes;
    nightBoxes.night = true;
    nightBoxes.boxes = true;
    nightBoxes.blending = false;
    const Case cases[] = {
        {"start", ModeSettings{}},
        {"cube map, wireframe", wireframeCube},
        {"night, boxes, no blending", nightBoxes},
        {"everything moved", everythingMoved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useSettings(c.settings);
        const std::string text = modeStripText(c.settings);
        const PixelBox box = stripBox(text);

        picture = panelPicture(false);
        EXPECT_EQ(countStrayPixels(picture, {}, near(scenePixel, 0)), 0) << "drawn while the panel is hidden";

        picture = panelPicture(true);
        EXPECT_GT(countPixels(picture, box, stripInk), 40) << "no strip in " << box.x0 << ".." << box.x1;
        EXPECT_EQ(countStrayPixels(picture, {box}, notStripInk), 0) << "strip's colour outside its rectangle";
        // The ink runs as far as the words do, and no further: these words, not others.
        const int last = lastChangedColumn(picture, {box.x0, box.y0, 1200, box.y1});
        EXPECT_NEAR(last, modeStripX + textWidth(text, modeStripScale), 6.0);
        // Its rows are its own: the lowest run of changed rows is the strip, clear of the panel's.
        const auto rows = changedRows(picture, 300);
        ASSERT_GE(rows.size(), 2u) << "the strip and the panel";
        EXPECT_GE(rows[0].first, box.y0);
        EXPECT_LE(rows[0].second, box.y1);
        EXPECT_EQ(lastChangedColumn(picture, {0, rows[0].first, 1200, rows[0].second}), last)
            << "something else on the strip's rows";
        if (HasFailure())
            return;
    }
}

// At its longest, with the help panel, the frame-rate line, the counts and both bottom notices
// shown, the strip still fits the screen and nothing else draws in its rectangle.
TEST_F(ModeStripPicture, ItsRectangleIsClearOfEveryOtherPanelAndNotice)
{
    useSettings(everythingMoved);
    const PixelBox box = stripBox(modeStripText(everythingMoved));
    ASSERT_LE(box.x1, 1200 - 10) << "the longest strip runs off the screen";
    helpOverlayOn = true;
    frameTimeOn = true;
    heartsLeft = diamondsLeft = 10;  // none left would be the win screen
    showSoundNotice();
    showPadNotice("Gamepad connected: Xbox Controller");
    auto everythingElse = [] {
        paintScene();
        textRenderer.beginBatch();
        drawHelpOverlay();
        drawHud();
        drawNotices(true);
        textRenderer.endBatch();
    };
    timingPanelOn = false;
    everythingElse();
    picture = readWindow();
    EXPECT_GT(countStrayPixels(picture, {}, near(scenePixel, 0)), 1000) << "the others drew nothing";
    EXPECT_EQ(countPixels(picture, box, [](glm::ivec3 p) { return p != scenePixel; }), 0)
        << "something else draws in the strip's rectangle";
    timingPanelOn = true;
    everythingElse();
    textRenderer.beginBatch();
    drawTimingPanel();
    textRenderer.endBatch();
    picture = readWindow();
    EXPECT_GT(countPixels(picture, box, stripInk), 100);
}

} // namespace
