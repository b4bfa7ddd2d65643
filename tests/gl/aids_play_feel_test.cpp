// What the player is shown, read back from the real day frame: a ring past the horizon draws
// nothing above the planet's limb; the arrow's pixels never fall on the player's; an item over
// the player is see-through. And the spot where a turning key seems to do nothing beside heart 5:
// the mountain's reach turns the planet back, and the notice says so.
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "aids/blocked_notice.h"
#include "state/aids.h"
#include "aids/help_overlay.h"
#include "aids/speed_notice.h"
#include "aids/start_card.h"
#include "aids/item_guide.h"
#include "aids/see_through.h"
#include "app/frame.h"
#include "app/hud.h"
#include "state/app.h"
#include "app/render_passes.h"
#include "app/render_targets.h"
#include "app/scene_setup.h"
#include "frame_pixels.h"
#include "state/game.h"
#include "gl_env.h"
#include "input/controls.h"
#include "state/input.h"
#include "input/tap_step.h"
#include "scene/path_sweep.h"
#include "scene/scene_pass.h"
#include "scene_state.h"
#include "state/showcase.h"
#include "showcase/timing_panel.h"
#include "text/text_renderer.h"
#include "text/notices.h"

namespace {

std::set<int> heldKeys;
int scriptedKey(int code) { return heldKeys.count(code) ? GLFW_PRESS : GLFW_RELEASE; }

glm::vec2 alignUnderPlayer(const glm::vec3& q)
{
    const float az = std::atan2(q.x, q.y);
    const float uy = q.x * std::sin(az) + q.y * std::cos(az);
    return {glm::radians(-10.0f) - std::atan2(q.z, uy), az};
}

int differingPixels(const Image& a, const Image& b, const PixelBox& box, int tolerance = 6)
{
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const glm::ivec3 d = glm::abs(a.at(x, y) - b.at(x, y));
            n += std::max(d.r, std::max(d.g, d.b)) > tolerance;
        }
    }
    return n;
}

const PixelBox wholeWindow{0, 0, 1200, 800};

// VELMORA_SCREENSHOT_DIR keeps the pictures the tests look at.
void keep(const Image& image, const std::string& name)
{
    if (const char* dir = std::getenv("VELMORA_SCREENSHOT_DIR"))
        saveImage(image, std::string(dir) + "/" + name + ".ppm");
}

class PlayFeelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        guard = std::make_unique<SceneStateGuard>();
        clearSceneLists();
        createShadowTargets();
        createBloomTargets();
        setUpScene();
    }

    static void TearDownTestSuite()
    {
        guard.reset();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void SetUp() override
    {
        savedKeys = keyStateReader;
        keyStateReader = scriptedKey;
        heldKeys.clear();
        for (int i = 0; i < 10; ++i)
            heartAlive[i] = diamondAlive[i] = true;
        for (float& o : itemOpacity)
            o = 1.0f;
        for (float& o : treeOpacity)
            o = 1.0f;
        camera = playerCamera;
        playerHeight = groundHeight;
        jumping = jumpFalling = false;
        rotationSpeed = 0.5f;
        shadowsOn = true;
        nightMode = false;
        deltaTime = 1.0f / 30.0f;
    }

    void TearDown() override
    {
        keyStateReader = savedKeys;
        heldKeys.clear();
        lastTurnSign[0] = lastTurnSign[1] = 0;
        if (HasFailure() && !picture.rgb.empty()) {
            const std::string dir = scratchDirectory("play-feel");
            saveImage(picture, dir + "/actual.ppm");
            std::cout << "picture saved in " << dir << std::endl;
        }
    }

    // The day frame's passes at full size, then the guide's choice; the picture of the scene alone.
    Image scene()
    {
        GamePipelineState state;
        glViewport(0, 0, 1200, 800);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.0f, 0.0f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        chooseShadowPrograms();
        updateLightTransforms();
        updateCameraMatrices();
        renderDayPath();
        updateItemGuide();
        return readWindow();
    }

    // The same frame with the guide drawn on its ground.
    Image withGuide(bool rings, bool arrow)
    {
        GamePipelineState state;
        for (int i = 0; i < 10 && !rings; ++i)
            heartAlive[i] = diamondAlive[i] = false;
        if (!arrow)
            camera.setName("world");
        drawGuideInTheWorld();
        camera.setName("player");
        return readWindow();
    }

    static std::unique_ptr<SceneStateGuard> guard;
    KeyStateReader savedKeys = nullptr;
    Image picture;
};

std::unique_ptr<SceneStateGuard> PlayFeelTest::guard;

TEST_F(PlayFeelTest, RingsPastTheHorizonDrawNothingAboveTheLimb)
{
    const PixelTest sky = near({0, 0, 26}, 3);
    int ringPixels = 0;
    for (float ax = -1.2f; ax <= 1.21f; ax += 0.3f) {
        for (float az : {-1.6f, 0.0f, 1.6f}) {
            SCOPED_TRACE("angles " + std::to_string(ax) + ", " + std::to_string(az));
            worldAngleX = ax;
            worldAngleZ = az;
            const Image bare = scene();
            const Image rings = withGuide(true, false);
            picture = rings;
            ringPixels += differingPixels(bare, rings, wholeWindow);
            int aboveLimb = 0;
            for (int y = 0; y < 800; ++y) {
                for (int x = 0; x < 1200; ++x)
                    aboveLimb += sky(bare.at(x, y)) && !sky(rings.at(x, y));
            }
            EXPECT_EQ(aboveLimb, 0) << "ring pixels over the sky";
        }
    }
    EXPECT_GT(ringPixels, 2000) << "no rings drawn at all";
}

TEST_F(PlayFeelTest, TheArrowsPixelsNeverFallOnThePlayers)
{
    shadowsOn = false;  // the player's shadow is not the player
    worldAngleX = 0.6f;
    worldAngleZ = -0.4f;
    const float heights[] = {groundHeight, jumpPeak};
    int arrowPixels = 0;
    for (float height : heights) {
        for (int d = 0; d < 8; ++d) {
            const float a = 0.785398f * static_cast<float>(d);
            SCOPED_TRACE("height " + std::to_string(height) + ", direction " + std::to_string(d));
            // The player's pixels: what changes when it stands far below the ground.
            playerHeight = groundHeight - 60.0f;
            const Image without = scene();
            playerHeight = height;
            const Image bare = scene();
            guidedJumpCollects = false;
            guidedDistance = 3.0f;
            guidedDirection = glm::vec2(std::cos(a), std::sin(a));
            const Image arrow = withGuide(false, true);
            for (int i = 0; i < 10; ++i)
                heartAlive[i] = diamondAlive[i] = true;
            picture = arrow;
            int onPlayer = 0;
            int drawn = 0;
            for (int y = 0; y < 800; ++y) {
                for (int x = 0; x < 1200; ++x) {
                    const glm::ivec3 p = glm::abs(bare.at(x, y) - without.at(x, y));
                    const glm::ivec3 q = glm::abs(arrow.at(x, y) - bare.at(x, y));
                    const bool playerPixel = std::max(p.r, std::max(p.g, p.b)) > 6;
                    const bool arrowPixel = std::max(q.r, std::max(q.g, q.b)) > 6;
                    drawn += arrowPixel;
                    onPlayer += arrowPixel && playerPixel;
                }
            }
            arrowPixels += drawn;
            if (d == 1 && height == groundHeight)
                keep(arrow, "guide-arrow");
            EXPECT_GT(drawn, 150) << "the arrow does not show";
            EXPECT_EQ(onPlayer, 0) << "arrow pixels on the player";
        }
    }
    playerHeight = groundHeight;
    EXPECT_GT(arrowPixels, 16 * 150);
}

// By night the guide goes into the night scene's target and through the composite's tone curve:
// the pixels of the arrow and of the rings' bands still show the colours they have by day.
TEST_F(PlayFeelTest, AtNightTheRingsAndTheArrowShowInTheirDayColours)
{
    worldAngleX = 0.3f;
    worldAngleZ = 0.0f;
    struct Cue {
        const char* name;
        bool rings;
        glm::ivec3 colour;
    };
    const Cue cues[] = {{"arrow", false, {255, 219, 51}}, {"heart ring", true, {255, 89, 107}}};
    std::vector<std::vector<glm::ivec2>> cuePixels;
    for (const Cue& cue : cues) {
        scene();
        guidedJumpCollects = false;
        guidedDistance = 3.0f;
        guidedDirection = glm::normalize(glm::vec2(1.0f, 1.0f));
        const Image day = withGuide(cue.rings, !cue.rings);
        for (int i = 0; i < 10; ++i)
            heartAlive[i] = diamondAlive[i] = true;
        std::vector<glm::ivec2> pixels;
        const PixelTest solid = near(cue.colour, 8);
        for (int y = 0; y < 800; ++y) {
            for (int x = 0; x < 1200; ++x) {
                if (solid(day.at(x, y)))
                    pixels.push_back({x, y});
            }
        }
        EXPECT_GT(pixels.size(), 100u) << cue.name << " not seen by day";
        cuePixels.push_back(pixels);
    }
    nightMode = true;
    {
        GamePipelineState state;
        glViewport(0, 0, 1200, 800);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderNightPath();
    }
    picture = readWindow();
    nightMode = false;
    keep(picture, "guide-at-night");
    for (std::size_t c = 0; c < cuePixels.size(); ++c) {
        const PixelTest asByDay = near(cues[c].colour, 40);
        std::size_t shown = 0;
        for (const glm::ivec2& p : cuePixels[c])
            shown += asByDay(picture.at(p.x, p.y));
        EXPECT_GE(shown, cuePixels[c].size() * 8 / 10)
            << cues[c].name << ": " << shown << " of " << cuePixels[c].size() << " pixels in their day colour";
    }
}

TEST_F(PlayFeelTest, AnItemOverThePlayerIsSeeThrough)
{
    const glm::vec2 under = alignUnderPlayer(glm::vec3(hearts[0].getStartMatrix()[3]));
    worldAngleX = under.x;
    worldAngleZ = under.y;
    deltaTime = 0.1f;
    for (int f = 0; f < 5; ++f)
        updateSeeThrough();
    EXPECT_LT(itemOpacity[0], 0.5f) << "the heart over the player stays opaque";
    const float faded = itemOpacity[0];
    const Image seeThrough = scene();
    EXPECT_TRUE(guidedJumpCollects) << "under the heart, a jump collects it";
    keep(withGuide(true, true), "ring-lit-fade");
    itemOpacity[0] = 1.0f;
    const Image opaque = scene();
    heartAlive[0] = false;
    const Image gone = scene();
    heartAlive[0] = true;
    picture = seeThrough;
    // Where the heart covers the view, the faded picture lies nearer to the view without it.
    long opaqueOff = 0;
    long fadedOff = 0;
    int covered = 0;
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 1200; ++x) {
            const glm::ivec3 o = glm::abs(opaque.at(x, y) - gone.at(x, y));
            if (std::max(o.r, std::max(o.g, o.b)) <= 20)
                continue;
            ++covered;
            const glm::ivec3 f = glm::abs(seeThrough.at(x, y) - gone.at(x, y));
            opaqueOff += o.r + o.g + o.b;
            fadedOff += f.r + f.g + f.b;
        }
    }
    EXPECT_GT(covered, 5000) << "the heart is not in view";
    EXPECT_LT(static_cast<double>(fadedOff), 0.6 * static_cast<double>(opaqueOff));
    EXPECT_GT(static_cast<double>(fadedOff), 0.05 * static_cast<double>(opaqueOff)) << "the heart vanished";
    // It comes back once it leaves.
    worldAngleX = under.x + 1.5f;
    for (int f = 0; f < 5; ++f)
        updateSeeThrough();
    EXPECT_GT(itemOpacity[0], faded);
    EXPECT_EQ(itemOpacity[0], 1.0f);
}

// Standing under an item, its ring lies under the player's own body: its outline still shows
// there, over the body, by day and with the ring lit or not.
TEST_F(PlayFeelTest, TheRingUnderThePlayerShowsThroughItsBody)
{
    shadowsOn = false;  // the player's shadow is not the player
    struct Case {
        const char* name;
        int item;
        float aheadShift;  // radians the item lies ahead of right over the player
        bool lit;          // a jump from there collects it
        glm::ivec3 band;   // the colour of the ring's band
    };
    // The lit band pulses: at this clock it is halfway to its flash.
    currentFrame = 0.0;
    const Case cases[] = {
        {"under heart 0", 0, 0.0f, true, {255, 246, 135}},
        {"under diamond 3", 13, 0.0f, true, {255, 246, 135}},
        {"heart 0 a step ahead", 0, 0.03f, false, {255, 89, 107}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Model& m = c.item < 10 ? hearts[c.item] : diamonds[c.item - 10];
        const glm::vec2 under = alignUnderPlayer(glm::vec3(m.getStartMatrix()[3]));
        worldAngleX = under.x - c.aheadShift;
        worldAngleZ = under.y;
        // The item over the player fades as it does in play.
        deltaTime = 0.1f;
        for (int f = 0; f < 5; ++f)
            updateSeeThrough();
        // The rings are measured from where the player stands, so they are drawn there first.
        const Image bare = scene();
        ASSERT_EQ(guidedItem, c.item) << "the ring under the player is another item's";
        EXPECT_EQ(guidedJumpCollects, c.lit);
        const Image ring = withGuide(true, false);
        // The body's pixels: what changes when the player stands inside the planet, below its
        // own feet (on its own axis: the ring near it is the same).
        playerHeight = groundHeight - 3.0f;
        const Image without = scene();
        const Image ringWithout = withGuide(true, false);
        playerHeight = groundHeight;
        picture = ring;
        const PixelTest band = near(c.band, 45);
        int hidden = 0;
        int shown = 0;
        for (int y = 0; y < 800; ++y) {
            for (int x = 0; x < 1200; ++x) {
                const glm::ivec3 body = glm::abs(bare.at(x, y) - without.at(x, y));
                const glm::ivec3 seen = glm::abs(ring.at(x, y) - bare.at(x, y));
                // Where the ring's band would be, were the body not over it.
                if (std::max(body.r, std::max(body.g, body.b)) <= 6 || !band(ringWithout.at(x, y)))
                    continue;
                ++hidden;
                shown += std::max(seen.r, std::max(seen.g, seen.b)) > 40;
            }
        }
        if (c.item == 0)
            keep(ring, c.lit ? "ring-under-player-lit" : "ring-under-player");
        EXPECT_GT(hidden, 150) << "the body covers none of the ring";
        EXPECT_GE(shown, hidden * 7 / 10) << shown << " of " << hidden << " ring pixels under the body show";
    }
    worldAngleX = worldAngleZ = 0.0f;
}

// A tree faded before the camera keeps its nearest surface's depth, which would hide what is
// drawn after it: the frame lays the guide on the ground first, so the arrow shows through the
// faded tree, by day and by night.
TEST_F(PlayFeelTest, TheArrowShowsThroughAFadedTreeBeforeTheCamera)
{
    const glm::mat4 treeStart = trees[0].getStartMatrix();
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        nightMode = night;
        scene();  // the guide's choice, and the planet's turn for this view
        guidedJumpCollects = false;
        guidedDirection = glm::vec2(0.0f, 1.0f);
        for (int i = 0; i < 10; ++i)
            heartAlive[i] = diamondAlive[i] = false;  // the arrow alone, without the rings
        const auto drawn = [](bool arrow) {
            guidedDistance = arrow ? 3.0f : 0.0f;
            glViewport(0, 0, 1200, 800);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            drawScenePasses();
            return readWindow();
        };
        // The tree hangs halfway between the eye and the player's feet, faded.
        const glm::vec3 feet = glm::vec3(0.0f, groundHeight, 0.0f);
        const glm::vec3 middle = glm::mix(camera.position, feet, 0.5f);
        trees[0].setStartMatrix(glm::inverse(worldRotation) * glm::translate(glm::mat4(1.0f), middle - glm::vec3(0.0f, 1.0f, 0.0f)));
        treeOpacity[0] = 0.3f;
        const Image fadedTree = drawn(false);
        const Image arrowUnderIt = drawn(true);
        trees[0].setStartMatrix(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -100.0f, 0.0f)));
        const Image noTree = drawn(false);
        trees[0].setStartMatrix(treeStart);
        treeOpacity[0] = 1.0f;
        for (int i = 0; i < 10; ++i)
            heartAlive[i] = diamondAlive[i] = true;
        picture = arrowUnderIt;
        int underTree = 0;
        int treePixels = 0;
        for (int y = 0; y < 800; ++y) {
            for (int x = 0; x < 1200; ++x) {
                const glm::ivec3 t = glm::abs(fadedTree.at(x, y) - noTree.at(x, y));
                const glm::ivec3 a = glm::abs(arrowUnderIt.at(x, y) - fadedTree.at(x, y));
                const bool tree = std::max(t.r, std::max(t.g, t.b)) > 6;
                treePixels += tree;
                underTree += tree && std::max(a.r, std::max(a.g, a.b)) > 6;
            }
        }
        EXPECT_GT(treePixels, 20000) << "the faded tree is not in view";
        EXPECT_GT(underTree, 150) << "the arrow does not show through the faded tree";
    }
    nightMode = false;
}

// The arrow on the ground and the marker at the screen's edge send the player the same way,
// wherever the item is and wherever the mouse has turned the view; with the view turned off the
// ground, the arrow out of sight, the marker leads the eye back to the item.
TEST_F(PlayFeelTest, TheArrowAndTheEdgeMarkerPointTheSameWay)
{
    struct Case {
        const char* name;
        float aheadAngle, sideAngle;  // radians added to the angles that put heart 0 right over the player
        float yaw, pitch;             // degrees the mouse turned the player camera
        bool marker;                  // the heart is out of view
        bool arrow;                   // the arrow is in view
        glm::vec2 toward;             // with the arrow out of view: the way back to the heart
    };
    const glm::vec2 none(0.0f);
    const Case cases[] = {
        {"ahead, in view", -0.2f, 0.0f, 0.0f, 0.0f, false, true, none},
        {"behind", 0.25f, 0.0f, 0.0f, 0.0f, true, true, none},
        {"left", 0.0f, 0.3f, 0.0f, 0.0f, true, true, none},
        {"right", 0.0f, -0.3f, 0.0f, 0.0f, true, true, none},
        {"behind and left", 0.2f, 0.2f, 0.0f, 0.0f, true, true, none},
        {"behind and right", 0.2f, -0.2f, 0.0f, 0.0f, true, true, none},
        {"far ahead and left", -0.9f, 0.9f, 0.0f, 0.0f, true, true, none},
        {"ahead, the view turned right", -0.2f, 0.0f, 40.0f, 0.0f, true, true, none},
        {"ahead, the view turned left", -0.2f, 0.0f, -40.0f, 0.0f, true, true, none},
        {"right, the view turned down", 0.0f, -0.3f, 0.0f, -25.0f, true, true, none},
        {"overhead, the view turned down", -0.04f, 0.0f, 0.0f, -40.0f, true, true, none},
        {"behind and right, the view turned down", 0.4f, -0.4f, 0.0f, -30.0f, true, true, none},
        {"ahead, the view turned up to the sky", -0.2f, 0.0f, 0.0f, 60.0f, true, false, {0.0f, -1.0f}},
        {"left, the view turned up and right", 0.0f, 0.3f, 60.0f, 60.0f, true, false, {-1.0f, -1.0f}},
    };
    for (int i = 0; i < 10; ++i)
        heartAlive[i] = diamondAlive[i] = false;
    heartAlive[0] = true;
    const glm::vec2 under = alignUnderPlayer(glm::vec3(hearts[0].getStartMatrix()[3]));
    int agreeing = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        worldAngleX = under.x + c.aheadAngle;
        worldAngleZ = under.y + c.sideAngle;
        camera = playerCamera;
        camera.processMouseMovement(c.yaw / camera.mouseSensitivity, c.pitch / camera.mouseSensitivity);
        scene();
        ASSERT_EQ(guidedItem, 0);
        ASSERT_FALSE(guidedJumpCollects);
        const GuideOnScreen shown = guideOnScreen();
        EXPECT_EQ(shown.arrow, c.arrow);
        EXPECT_EQ(shown.marker, c.marker);
        if (!shown.marker)
            continue;
        // The marker stands at the screen's edge.
        EXPECT_TRUE(shown.markerTip.x >= 0.0f && shown.markerTip.x <= 1200.0f && shown.markerTip.y >= 0.0f &&
                    shown.markerTip.y <= 800.0f);
        EXPECT_TRUE(std::min(std::min(shown.markerTip.x, 1200.0f - shown.markerTip.x),
                             std::min(shown.markerTip.y, 800.0f - shown.markerTip.y)) < 60.0f)
            << "the marker is not at the edge";
        if (!shown.arrow) {
            EXPECT_GT(glm::dot(shown.markerWay, glm::normalize(c.toward)), 0.7f)
                << "the marker points (" << shown.markerWay.x << ", " << shown.markerWay.y << ")";
            continue;
        }
        ++agreeing;
        EXPECT_GT(glm::dot(shown.arrowWay, shown.markerWay), 0.9f)
            << "the arrow points (" << shown.arrowWay.x << ", " << shown.arrowWay.y << "), the marker ("
            << shown.markerWay.x << ", " << shown.markerWay.y << ")";
    }
    EXPECT_GE(agreeing, 10);
    for (int i = 0; i < 10; ++i)
        heartAlive[i] = diamondAlive[i] = true;
    camera = playerCamera;
    worldAngleX = worldAngleZ = 0.0f;
}

// Wherever the nearest item lies around the player, the arrow's middle (and the key letter beside
// it) stays in the picture: an item a little behind the side line once put the arrow behind the
// feet, below the window's bottom edge, with its letter left out.
TEST_F(PlayFeelTest, TheArrowAndItsKeyStayInViewAllRoundThePlayer)
{
    scene();
    ASSERT_GE(guidedItem, 0);
    guidedJumpCollects = false;
    guidedDistance = 3.0f;
    constexpr int directions = 360;  // one a degree: the gaps were two or three degrees wide
    int shownAround = 0;
    for (int d = 0; d < directions; ++d) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(d) / static_cast<float>(directions);
        SCOPED_TRACE("direction " + std::to_string(d) + " degrees from the right");
        guidedDirection = glm::vec2(std::cos(a), std::sin(a));
        const GuideOnScreen shown = guideOnScreen();
        EXPECT_TRUE(shown.arrow) << "the arrow's middle is out of the picture";
        shownAround += shown.arrow;
    }
    EXPECT_EQ(shownAround, directions);
}

TEST_F(PlayFeelTest, BesideHeartFiveTheMountainsReachTurnsTheKeyBackAndTheNoticeSaysSo)
{
    const glm::vec2 under = alignUnderPlayer(glm::vec3(hearts[5].getStartMatrix()[3]));
    std::set<std::string> blockers;
    for (int key : {GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_S, GLFW_KEY_D}) {
        worldAngleX = under.x;
        worldAngleZ = under.y;
        dropNotice(blockedNoticeName);
        for (int f = 0; f < 30 && !noticeShown(blockedNoticeName); ++f) {
            heldKeys = {key};
            stepFrame(deltaTime, [this] { scene(); });
        }
        heldKeys.clear();
        if (noticeShown(blockedNoticeName))
            blockers.insert(blockingObstacle);
    }
    EXPECT_EQ(blockers, std::set<std::string>{"Mountain"});
    EXPECT_NE(blockedNoticeText("Mountain").find("mountain"), std::string::npos);
}

// The smallest box holding every pixel where two pictures differ; empty (x1 <= x0) when none do.
PixelBox changedBox(const Image& a, const Image& b)
{
    PixelBox box{1200, 800, 0, 0};
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 1200; ++x) {
            const glm::ivec3 d = glm::abs(a.at(x, y) - b.at(x, y));
            if (std::max(d.r, std::max(d.g, d.b)) > 6) {
                box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
            }
        }
    }
    return box;
}

bool overlap(const PixelBox& a, const PixelBox& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

TEST_F(PlayFeelTest, TheCardTheHelpTheNoticesTheFrameRateAndTheTimingPanelLeaveEachOtherAndTheArrowClear)
{
    if (textRenderer.vao == 0)
        textRenderer.init(1200.0f, 800.0f);
    worldAngleX = 0.0f;
    worldAngleZ = 0.0f;
    heartsLeft = diamondsLeft = 10;
    const Image bare = scene();
    Image counted;
    {
        GamePipelineState state;
        drawHud();  // the counts: the frame-rate line is measured against them
        counted = readWindow();
    }
    struct Element {
        const char* name;
        std::function<void()> draw;
    };
    const Element elements[] = {
        {"start card", [] { startCardShown = true; drawStartCard(); startCardShown = false; }},
        {"help panel", [] { helpOverlayOn = true; drawHelpOverlay(); helpOverlayOn = false; }},
        {"speed notice", [] { rotationSpeed = 0.75f; shownSpeed = 0.5f; updateSpeedNotice(); drawNotices(true); rotationSpeed = 0.5f; shownSpeed = 0.5f; dropNotice(speedNoticeName); }},
        {"blocked notice", [] { showBlockedNotice("Mountain"); drawNotices(true); dropNotice(blockedNoticeName); }},
        {"frame-rate line", [] { frameTimeOn = true; drawHud(); frameTimeOn = false; }},
        {"timing panel", [] { timingPanelOn = true; drawTimingPanel(); timingPanelOn = false; }},
        {"arrow", [] { guidedJumpCollects = false; guidedDistance = 3.0f; drawGuideInTheWorld(); }},
    };
    std::vector<PixelBox> boxes;
    for (const Element& e : elements) {
        GamePipelineState state;
        scene();
        if (std::string(e.name) == "arrow") {
            for (int i = 0; i < 10; ++i)
                heartAlive[i] = diamondAlive[i] = false;  // the arrow alone, without the rings
        }
        e.draw();
        for (int i = 0; i < 10; ++i)
            heartAlive[i] = diamondAlive[i] = true;
        picture = readWindow();
        boxes.push_back(changedBox(std::string(e.name) == "frame-rate line" ? counted : bare, picture));
        EXPECT_GT(boxes.back().x1, boxes.back().x0) << e.name << " draws nothing";
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            // The help says all the card says and hides it while shown.
            if (std::string(elements[i].name) == "start card" && std::string(elements[j].name) == "help panel")
                continue;
            EXPECT_FALSE(overlap(boxes[i], boxes[j]))
                << elements[i].name << " " << ::testing::PrintToString(std::vector<int>{boxes[i].x0, boxes[i].y0, boxes[i].x1, boxes[i].y1})
                << " and " << elements[j].name << " " << ::testing::PrintToString(std::vector<int>{boxes[j].x0, boxes[j].y0, boxes[j].x1, boxes[j].y1})
                << " overlap";
        }
    }
}

// The cue to jump is hard to miss: while a jump collects, the lit ring and "Jump!" beat with the
// clock and the word stands tall; an unlit ring stays as it is.
TEST_F(PlayFeelTest, TheJumpCueBeatsAndStandsTallWhileAnUnlitRingStaysStill)
{
    if (textRenderer.vao == 0)
        textRenderer.init(1200.0f, 800.0f);
    struct Case {
        const char* name;
        float aheadShift;  // radians heart 0 lies ahead of right over the player
        bool lit;
    };
    const Case cases[] = {{"under heart 0", 0.0f, true}, {"heart 0 a step ahead", 0.03f, false}};
    const glm::vec2 under = alignUnderPlayer(glm::vec3(hearts[0].getStartMatrix()[3]));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        worldAngleX = under.x - c.aheadShift;
        worldAngleZ = under.y;
        deltaTime = 0.1f;
        for (int f = 0; f < 5; ++f)
            updateSeeThrough();
        std::vector<Image> beats;
        int tallest = 0;
        for (double clock : {0.125, 0.375}) {  // the pulse at its height, then at its low
            currentFrame = clock;
            scene();
            ASSERT_EQ(guidedJumpCollects, c.lit);
            const Image guide = withGuide(true, false);
            {
                GamePipelineState state;
                drawGuideOverlay();
            }
            beats.push_back(readWindow());
            const PixelBox cue = changedBox(guide, beats.back());
            if (c.lit)
                tallest = std::max(tallest, cue.y1 - cue.y0);
        }
        picture = beats.front();
        const int changed = differingPixels(beats[0], beats[1], wholeWindow);
        if (c.lit) {
            EXPECT_GT(changed, 1000) << "the lit ring and the word do not beat";
            EXPECT_GE(tallest, 44) << "\"Jump!\" is small";
        } else {
            EXPECT_EQ(changed, 0) << "an unlit ring changes with the clock";
        }
    }
    worldAngleX = worldAngleZ = 0.0f;
}

} // namespace
