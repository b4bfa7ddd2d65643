// The render-target inset (I) over the real frame: each target's picture changes the pixels of
// its rectangle and nothing outside it, nothing at all while it is off, the blur's early picture
// is copied only while it is shown, and its rectangle is clear of every other panel and text.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "aids/help_overlay.h"
#include "aids/start_card.h"
#include "app/frame.h"
#include "app/hud.h"
#include "app/render_passes.h"
#include "audio/sound_notice.h"
#include "frame_pixels.h"
#include "gl_env.h"
#include "platform/gamepad.h"
#include "scene/scene_pass.h"
#include "scene_state.h"
#include "showcase/light_markers.h"
#include "showcase/target_inset.h"
#include "showcase/timing_panel.h"
#include "state/aids.h"
#include "state/app.h"
#include "state/game.h"
#include "state/input.h"
#include "state/showcase.h"
#include "state/text.h"
#include "text/notices.h"
#include "text/text_renderer.h"

namespace {

int nothingPressed(int) { return GLFW_RELEASE; }

PixelBox boxOf(const InsetRect& r)
{
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
            static_cast<int>(std::ceil(r.x + r.width)), static_cast<int>(std::ceil(r.y + r.height))};
}

bool shadowTarget(InsetTarget target) { return target == InsetTarget::shadowMap || target == InsetTarget::cubeMap; }

// The picture's shape: the maps are square, the cube unfolds four faces wide and three high, the
// night's targets have the window's shape.
float aspectOf(InsetTarget target)
{
    if (target == InsetTarget::cubeMap)
        return 4.0f / 3.0f;
    return shadowTarget(target) ? 1.0f : 1200.0f / 800.0f;
}

// The rectangle the inset may change: the picture's frame and the label above it.
PixelBox coverageOf(InsetTarget target)
{
    const std::string label = shadowTarget(target) ? insetLabel(target, 1024, 1024, GL_DEPTH_COMPONENT, 10)
                                                   : insetLabel(target, 1200, 800, GL_RGB16F, 10);
    return boxOf(insetCoverage(aspectOf(target), label));
}

PixelBox pictureOf(InsetTarget target) { return boxOf(insetPictureRect(aspectOf(target))); }

int changedPixels(const Image& before, const Image& after, const PixelBox& box)
{
    int changed = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            changed += before.at(x, y) != after.at(x, y) ? 1 : 0;
    return changed;
}

int changedOutside(const Image& before, const Image& after, const PixelBox& box)
{
    int changed = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x)
            changed += !box.contains(x, y) && before.at(x, y) != after.at(x, y) ? 1 : 0;
    return changed;
}

class TargetInset : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        guard = std::make_unique<SceneStateGuard>();
        setUpShippedFrame();
        if (textRenderer.vao == 0)
            textRenderer.init(1200.0f, 800.0f);
    }

    static void TearDownTestSuite()
    {
        guard.reset();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void SetUp() override
    {
        while (glGetError() != GL_NO_ERROR) {}
        keyStateReader = nothingPressed;
        buttonStateReader = nothingPressed;
        bloomOn = true;
        shadowsOn = true;
        polygonFill = true;
        showBoundingBoxes = false;
        particlesActive = false;
        jumping = false;
        playerHeight = groundHeight;
        worldAngleX = worldAngleY = worldAngleZ = 0.0f;
        orbitRotation = glm::rotate(glm::mat4(1.0f), 1.0f, glm::vec3(0.0f, 0.0f, 1.0f));
        spinRotation = glm::mat4(1.0f);
        for (int i = 0; i < 10; ++i)
            heartAlive[i] = diamondAlive[i] = true;
        camera = playerCamera;
    }

    void TearDown() override
    {
        insetTarget = savedTarget;
        nightMode = savedNight;
        directionalShadow = savedDirectional;
        timingPanelOn = savedPanel;
        helpOverlayOn = savedHelp;
        frameTimeOn = savedFrameTime;
        startCardShown = savedCard;
        notices = savedNotices;
        heartsLeft = savedCounts.first;
        diamondsLeft = savedCounts.second;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1200, 800);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        if (HasFailure()) {
            const std::string dir = scratchDirectory("target-inset");
            for (std::size_t i = 0; i < seen.size(); ++i)
                saveImage(seen[i], dir + "/" + std::to_string(i) + ".ppm");
            std::cout << "pictures saved in " << dir << std::endl;
        }
    }

    // The frame's passes on the path set, into the window.
    static void drawFrame()
    {
        chooseShadowPrograms();
        glClearColor(0.0f, 0.0f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        updateLightTransforms();
        updateCameraMatrices();
        if (nightMode)
            renderNightPath();
        else
            renderDayPath();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1200, 800);
    }

    // The inset as the overlays draw it: its quad, and its label in the frame's one batch of text.
    Image withInset()
    {
        textRenderer.beginBatch();
        drawTargetInset();
        textRenderer.endBatch();
        return keep(readWindow());
    }

    Image keep(const Image& image)
    {
        seen.push_back(image);
        return image;
    }

    std::vector<Image> seen;
    InsetTarget savedTarget = insetTarget;
    bool savedNight = nightMode;
    bool savedDirectional = directionalShadow;
    bool savedPanel = timingPanelOn;
    bool savedHelp = helpOverlayOn;
    bool savedFrameTime = frameTimeOn;
    bool savedCard = startCardShown;
    NoticeQueue savedNotices = notices;
    std::pair<int, int> savedCounts{heartsLeft, diamondsLeft};
    GamePipelineState pipeline;
    static std::unique_ptr<SceneStateGuard> guard;
};

std::unique_ptr<SceneStateGuard> TargetInset::guard;

TEST_F(TargetInset, EachTargetChangesItsRectangleOnlyAndOffChangesNothing)
{
    struct Case {
        const char* name;
        bool night;
        bool directional;
        InsetTarget target;
    };
    const Case cases[] = {
        {"off by day", false, true, InsetTarget::off},
        {"shadow map", false, true, InsetTarget::shadowMap},
        {"cube map", false, false, InsetTarget::cubeMap},
        {"off at night", true, true, InsetTarget::off},
        {"HDR scene", true, true, InsetTarget::hdrScene},
        {"bright image", true, true, InsetTarget::brightImage},
        {"blur after its first pair", true, true, InsetTarget::earlyBlur},
        {"blur after all its passes", true, true, InsetTarget::blur},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nightMode = c.night;
        directionalShadow = c.directional;
        insetTarget = c.target;
        drawFrame();
        const Image under = keep(readWindow());
        const Image over = withInset();
        if (c.target == InsetTarget::off) {
            EXPECT_EQ(changedOutside(under, over, {0, 0, 0, 0}), 0) << "drawn while off";
            continue;
        }
        const PixelBox picture = pictureOf(c.target);
        const int area = (picture.x1 - picture.x0) * (picture.y1 - picture.y0);
        // The pictures hold dark skies like the frame's, so not every pixel differs; a quarter does.
        EXPECT_GT(changedPixels(under, over, picture), area / 4) << "the picture hardly differs from the frame";
        EXPECT_EQ(changedOutside(under, over, coverageOf(c.target)), 0) << "drawn outside its rectangle";
        // The label's line above the picture.
        const PixelBox label{picture.x0, picture.y1 + 4, coverageOf(c.target).x1, coverageOf(c.target).y1};
        EXPECT_GT(changedPixels(under, over, label), 100) << "no label";
    }
}

// The blur's picture after its first pair is copied as the blur goes, only while the inset shows
// it: a night frame with another target leaves the copy as it was, and the copy holds the glow,
// narrower than after all the passes.
TEST_F(TargetInset, EarlyBlurIsCopiedOnlyWhileShownAndHoldsTheNarrowerGlow)
{
    nightMode = true;
    insetTarget = InsetTarget::earlyBlur;
    drawFrame();
    ASSERT_NE(earlyBlurColourbuffer, 0u);
    const PixelBox picture = pictureOf(InsetTarget::earlyBlur);
    const Image early = withInset();
    insetTarget = InsetTarget::blur;
    const Image all = withInset();
    EXPECT_GT(changedPixels(early, all, picture), 200) << "the early picture is the finished blur";

    // Marked, then a frame with the finished blur shown: the mark stays.
    const float mark[3] = {7.0f, 0.0f, 7.0f};
    glBindTexture(GL_TEXTURE_2D, earlyBlurColourbuffer);
    std::vector<float> marked(1200 * 800 * 3);
    for (std::size_t i = 0; i < marked.size(); ++i)
        marked[i] = mark[i % 3];
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1200, 800, GL_RGB, GL_FLOAT, marked.data());
    drawFrame();
    std::vector<float> after(marked.size());
    glBindTexture(GL_TEXTURE_2D, earlyBlurColourbuffer);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_FLOAT, after.data());
    EXPECT_EQ(after, marked) << "copied while another target was shown";

    insetTarget = InsetTarget::earlyBlur;
    drawFrame();
    glBindTexture(GL_TEXTURE_2D, earlyBlurColourbuffer);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_FLOAT, after.data());
    EXPECT_NE(after, marked) << "not copied while shown";
    glBindTexture(GL_TEXTURE_2D, 0);
}

// With everything else on the screen that writes text or panels (the panel, its strip, the help,
// the start card, the frame rate, the counts, the bottom notices), nothing else draws into the
// inset's rectangle, whichever target it shows.
TEST_F(TargetInset, ItsRectangleIsClearOfEveryOtherPanelAndText)
{
    timingPanelOn = true;
    helpOverlayOn = true;
    frameTimeOn = true;
    startCardShown = true;
    heartsLeft = diamondsLeft = 10;
    showSoundNotice();
    showPadNotice("Gamepad connected: Xbox Controller");
    const glm::ivec3 flat(77, 51, 89);
    glClearColor(flat.r / 255.0f, flat.g / 255.0f, flat.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    textRenderer.beginBatch();
    drawStartCard();
    drawHelpOverlay();
    drawHud();
    drawNotices(true);
    drawTimingPanel();
    textRenderer.endBatch();
    const Image others = keep(readWindow());
    EXPECT_GT(countStrayPixels(others, {}, near(flat, 0)), 5000) << "the others drew nothing";
    for (InsetTarget target : {InsetTarget::shadowMap, InsetTarget::cubeMap, InsetTarget::earlyBlur}) {
        const PixelBox box = coverageOf(target);
        EXPECT_EQ(countPixels(others, box, [&](glm::ivec3 p) { return p != flat; }), 0)
            << "something else draws in the inset's rectangle " << box.x0 << "," << box.y0 << " - " << box.x1 << ","
            << box.y1;
    }
}

// The lights' marks come with the inset or the timing panel and only then: by day the light's
// direction or the cube map's light, at night the night lights from the world camera only.
TEST_F(TargetInset, LightMarksShowWithTheInsetOrThePanelOnly)
{
    struct Case {
        const char* name;
        bool night, directional, worldView, panel;
        InsetTarget inset;
        bool marked;
    };
    const Case cases[] = {
        {"day, nothing shown", false, true, false, false, InsetTarget::off, false},
        {"day, panel", false, true, false, true, InsetTarget::off, true},
        {"day, inset", false, true, true, false, InsetTarget::shadowMap, true},
        {"cube map, panel", false, false, true, true, InsetTarget::off, true},
        {"night, world camera, nothing shown", true, true, true, false, InsetTarget::off, false},
        {"night, world camera, inset", true, true, true, false, InsetTarget::hdrScene, true},
        {"night, player camera, panel", true, true, false, true, InsetTarget::off, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nightMode = c.night;
        directionalShadow = c.directional;
        camera = c.worldView ? worldCamera : playerCamera;
        insetTarget = c.inset;
        drawFrame();
        const Image under = keep(readWindow());
        // Opened after the passes: the panel's own timing is not under test here.
        timingPanelOn = c.panel;
        textRenderer.beginBatch();
        drawLightMarkers();
        textRenderer.endBatch();
        timingPanelOn = false;
        const Image over = keep(readWindow());
        const int changed = changedOutside(under, over, {0, 0, 0, 0});
        if (c.marked)
            EXPECT_GT(changed, 150) << "no marks";
        else
            EXPECT_EQ(changed, 0) << "marks drawn";
    }
}

// The night's marks are the lights its pass was given, read back from its program: every item's
// and the two sky bodies', less the collected items'.
TEST_F(TargetInset, NightMarksAreTheLightsThePassHas)
{
    nightMode = true;
    camera = worldCamera;
    drawFrame();
    const std::vector<MarkedLight> all = nightLightsOfProgram(bloomShader.id);
    EXPECT_EQ(all.size(), 22u);
    int named = 0;
    for (const MarkedLight& light : all)
        named += light.name.empty() ? 0 : 1;
    EXPECT_EQ(named, 2) << "the sun's and the moon's";
    heartAlive[3] = false;
    diamondAlive[7] = false;
    drawFrame();
    EXPECT_EQ(nightLightsOfProgram(bloomShader.id).size(), 20u);
}

} // namespace
