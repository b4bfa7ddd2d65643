// The player's aids on the shipped scene: a won round restarted with R over and over (start
// state, nothing leaked), the speed notice and its hint at speed 0, the help overlay on H, and
// the win screen's extra lines; pictures read back from the window.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "aids/speed_notice.h"
#include "state/aids.h"
#include "aids/player_aids.h"
#include "app/frame.h"
#include "state/app.h"
#include "app/hud.h"
#include "app/scene_setup.h"
#include "asset_probes.h"
#include "frame_pixels.h"
#include "game/collisions.h"
#include "state/game.h"
#include "gl_env.h"
#include "state/input.h"
#include "scene_state.h"
#include "text/notices.h"
#include "text/text_renderer.h"

namespace {

// Each test runs on a freshly set-up scene whose key reader is swapped for a scripted one, with
// the aid globals it changes saved in SetUp and written back in TearDown. aidsFrame is the single
// driver: it holds the given keys, ages the notices, updates the aids, then draws them alone over
// a flat backdrop and reads the window back into picture. Tests then count pixels of a given
// colour inside fixed boxes of that picture, or read the globals the frame left behind.
std::set<int> heldKeys;
// A code in heldKeys reads as pressed and any other as released, so a test holds a key just by
// putting it in the set before a frame.
int scriptedKey(int code) { return heldKeys.count(code) ? GLFW_PRESS : GLFW_RELEASE; }

// Clear colour for every frame, so lit or yellow pixels in a box come from the aids being drawn
// and not from the scene.
const glm::ivec3 backdrop(30, 60, 30);
const PixelBox noticeBox{300, 755, 900, 800};    // top centre: the speed notice
const PixelBox helpKeysBox{800, 120, 900, 610};   // the overlay's column of keys, on the right
const PixelBox roundEndBox{490, 175, 900, 270};  // under the win screen's own lines
// Red above 200, green above 170, blue below 120: for example (255, 219, 51) passes, while the
// light grey (242, 242, 242) fails on blue, so the two tests separate hint text from plain text.
const PixelTest yellow = [](glm::ivec3 p) { return p.r > 200 && p.g > 170 && p.b < 120; };
const PixelTest light = near({242, 242, 242}, 20);

class PlayerAidsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Made per test and reset last in TearDown, after the saved aid values are restored.
        guard = std::make_unique<SceneStateGuard>();
        clearSceneLists();
        setUpScene();
        if (textRenderer.vao == 0)
            textRenderer.init(1200.0f, 800.0f);
        savedKeys = keyStateReader;
        keyStateReader = scriptedKey;
        heldKeys.clear();
        // TearDown restores these seven values with std::tie in this same order, so the tuple's
        // types must follow it.
        saved = {roundSeconds, roundWon, startCardShown, helpOverlayOn, shownSpeed, notices, rotationSpeed};
        roundSeconds = 0.0f;
        roundWon = false;
        startCardShown = false;
        helpOverlayOn = false;
        shownSpeed = rotationSpeed = 0.5f;
        dropNotice(speedNoticeName);
        deltaTime = 0.1f;
    }

    void TearDown() override
    {
        keyStateReader = savedKeys;
        std::tie(roundSeconds, roundWon, startCardShown, helpOverlayOn, shownSpeed, notices,
                 rotationSpeed) = saved;
        if (HasFailure() && !picture.rgb.empty()) {
            const std::string dir = scratchDirectory("player-aids");
            saveImage(picture, dir + "/actual.ppm");
            std::cout << "picture saved in " << dir << std::endl;
        }
        guard.reset();
    }

    // The aids of one frame over a plain backdrop, with keys held during the frame's input.
    void aidsFrame(const std::set<int>& keys)
    {
        heldKeys = keys;
        // Notices age by deltaTime, 0.1 s from SetUp, so 30 frames stand for 3 s and 40 for 4 s in
        // the speed test.
        advanceNotices(deltaTime);
        updatePlayerAids();
        glClearColor(backdrop.r / 255.0f, backdrop.g / 255.0f, backdrop.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        countCollectibles();
        updateAidsAfterPasses();
        drawAidsOnGround();
        drawHud();
        drawAidsOverHud();
        // The flag passed is false once the round is won.
        drawNotices(!roundWon);
        picture = readWindow();
    }

    std::unique_ptr<SceneStateGuard> guard;
    KeyStateReader savedKeys = nullptr;
    std::tuple<float, bool, bool, bool, float, NoticeQueue, float> saved;
    GamePipelineState gameState;
    Image picture;
};

TEST_F(PlayerAidsTest, RPlaysAgainFromTheStartStateRoundAfterRoundWithoutLeaking)
{
    std::set<GLuint> buffers;
    std::set<GLuint> arrays;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Play a little, then collect everything, bursts and all.
        worldAngleX = 0.7f;
        worldAngleZ = -1.3f;
        jumping = jumpFalling = true;
        playerHeight = jumpPeak;
        rotationSpeed = 0.75f;
        aidsFrame({});
        for (int i = 0; i < 10; ++i) {
            heartAlive[i] = diamondAlive[i] = false;
            // Bursts alternate between kinds 1 and 2, so the restart must clear particles of both.
            spawnBurst(1 + i % 2);
        }
        particlesActive = true;
        // The second frame is the one that sees every item gone and must declare the win.
        aidsFrame({});
        ASSERT_TRUE(roundWon);
        EXPECT_GT(roundSeconds, 0.0f);
        EXPECT_GT(countPixels(picture, roundEndBox, light), 50) << "no time on the win screen";
        EXPECT_GT(countPixels(picture, roundEndBox, yellow), 50) << "no \"Press R to play again\"";
        // Two more frames with no keys: roundSeconds must not move once the round is won.
        aidsFrame({});
        const float wonAfter = roundSeconds;
        aidsFrame({});
        EXPECT_EQ(roundSeconds, wonAfter) << "the clock runs on after the win";

        // R on a won round restarts it; every check below compares against the start state.
        aidsFrame({GLFW_KEY_R});
        EXPECT_FALSE(roundWon);
        EXPECT_EQ(countPixels(picture, roundEndBox, yellow), 0);
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(heartAlive[i]);
            EXPECT_TRUE(diamondAlive[i]);
        }
        EXPECT_EQ(heartsLeft, 10);
        EXPECT_EQ(diamondsLeft, 10);
        EXPECT_EQ(worldAngleX, 0.0f);
        EXPECT_EQ(worldAngleZ, 0.0f);
        EXPECT_FALSE(jumping);
        EXPECT_EQ(playerHeight, groundHeight);
        EXPECT_EQ(rotationSpeed, 0.5f);
        EXPECT_FALSE(particlesActive);
        EXPECT_TRUE(particles.empty());
        EXPECT_TRUE(particleModels.empty());
        EXPECT_EQ(camera.getName(), "player");
        EXPECT_LT(roundSeconds, 0.2f);

        // Held R in a round under way changes nothing.
        worldAngleX = 0.3f;
        // The same R in a round under way must leave the world angle where the test put it.
        aidsFrame({GLFW_KEY_R});
        EXPECT_EQ(worldAngleX, 0.3f);

        // Names are recorded after round 1 and compared in rounds 2 and 3, so any buffer or vertex
        // array made anew each restart appears as a new name.
        if (round == 1) {
            buffers = liveBuffers();
            arrays = liveVertexArrays();
        } else if (round > 1) {
            EXPECT_EQ(newNames(buffers, liveBuffers()).size(), 0u) << "buffers made per round";
            EXPECT_EQ(newNames(arrays, liveVertexArrays()).size(), 0u) << "vertex arrays made per round";
        }
    }
}

TEST_F(PlayerAidsTest, SpeedChangesShowBrieflyAndSpeedZeroKeepsItsHint)
{
    aidsFrame({});
    EXPECT_EQ(countPixels(picture, noticeBox, light), 0) << "a notice without a change";

    // Differs from shownSpeed (0.5), which is what lets a notice appear.
    rotationSpeed = 0.75f;  // a left click
    aidsFrame({});
    EXPECT_GT(countPixels(picture, noticeBox, light), 100) << "the new speed is not shown";
    for (int frame = 0; frame < 30; ++frame)
        aidsFrame({});
    EXPECT_EQ(countPixels(picture, noticeBox, light), 0) << "the notice stays after 3 s";

    rotationSpeed = 0.0f;
    for (int frame = 0; frame < 40; ++frame)
        aidsFrame({});
    EXPECT_GT(countPixels(picture, noticeBox, yellow), 100) << "speed 0 shows no hint after 4 s";

    rotationSpeed = 0.25f;
    for (int frame = 0; frame < 30; ++frame)
        aidsFrame({});
    EXPECT_EQ(countPixels(picture, noticeBox, yellow), 0) << "the hint stays once the speed is raised";
}

TEST_F(PlayerAidsTest, HShowsTheHelpOverlayAndHidesItOncePerPress)
{
    aidsFrame({});
    // Yellow already in the key column without the overlay, so the later checks measure only what
    // the overlay adds.
    const int before = countPixels(picture, helpKeysBox, yellow);
    aidsFrame({GLFW_KEY_H});
    EXPECT_TRUE(helpOverlayOn);
    EXPECT_GT(countPixels(picture, helpKeysBox, yellow), before + 500);
    // H still held on the next frame must not flip it back; a frame with H released comes before
    // the press that hides it.
    aidsFrame({GLFW_KEY_H});
    EXPECT_TRUE(helpOverlayOn) << "H held flips the overlay once";
    aidsFrame({});
    aidsFrame({GLFW_KEY_H});
    EXPECT_FALSE(helpOverlayOn);
    EXPECT_EQ(countPixels(picture, helpKeysBox, yellow), before);
}

} // namespace
