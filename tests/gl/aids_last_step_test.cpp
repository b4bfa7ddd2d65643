// The last step onto an item, at 4 and 60 frames a second: from a table of places around the
// item's touch area, one press of the key the arrow shows (a tap, or a short hold) ends inside
// the touch area, so the ring is lit and a jump collects; a held key near the item starts slowly.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "aids/glide.h"
#include "state/aids.h"
#include "aids/item_guide.h"
#include "state/app.h"
#include "state/game.h"
#include "state/input.h"
#include "input/tap_step.h"
#include "played_frame.h"
#include "scene_state.h"

namespace {

// The item the guide leads to from the start: straight ahead of the player.
constexpr int firstItem = 10;

// Where the player stands from the item's middle, in ground units: along the W/S way (+ past
// the item) and along the A/D way; and how long the key is held.
struct Offset {
    float along;
    float across;
    float holdSeconds;  // 0: a tap, read in one frame
};

const Offset offsets[] = {
    {-0.3f, 0.0f, 0.0f}, {-0.8f, 0.0f, 0.0f}, {-1.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f},
    {0.8f, 0.0f, 0.0f},  {1.5f, 0.0f, 0.0f},  {0.0f, 0.3f, 0.0f},  {0.0f, -0.8f, 0.0f},
    {0.0f, 1.5f, 0.0f},  {-0.8f, 0.0f, 0.2f}, {0.5f, 0.0f, 0.4f},  {0.0f, -1.5f, 0.4f},
};

class LastStepTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        play = std::make_unique<ScriptedPlay>();
        frameSeconds = 1.0f / static_cast<float>(GetParam());
        ground = world.getBoundingBox().getMax().y * objectScale;
        playFrame({});
        ASSERT_EQ(guidedItem, firstItem);
        // A glide to the item: the player stands under it, where the offsets start from.
        playFrame({GLFW_KEY_W});
        waitUntilStill();
        ASSERT_TRUE(guidedJumpCollects) << "the glide did not end under the item";
        under = glm::vec2(worldAngleX, worldAngleZ);
        // The item alone, so no other comes nearer around it.
        for (int i = 0; i < 10; ++i) {
            heartAlive[i] = false;
            diamondAlive[i] = i + 10 == firstItem;
        }
    }

    void TearDown() override { play.reset(); }

    bool playFrame(const std::set<int>& keys)
    {
        heldKeys = keys;
        const glm::vec2 before(worldAngleX, worldAngleZ);
        playFixedFrame(frameSeconds);
        return glm::vec2(worldAngleX, worldAngleZ) != before;
    }

    // As a player sees it: nothing pressed until the planet has stood still for two frames.
    void waitUntilStill()
    {
        for (int f = 0, still = 0; f < 10000 && still < 2; ++f)
            still = playFrame({}) ? 0 : still + 1;
    }

    void standAt(const Offset& o)
    {
        worldAngleX = under.x - o.along / ground;
        worldAngleZ = under.y + o.across / ground;
        lastTurnSign[0] = lastTurnSign[1] = 0;
        waitUntilStill();
    }

    // Holds the keys for the seconds (at least one frame), then lets go.
    void press(int key, float seconds)
    {
        const int frames = std::max(1, static_cast<int>(std::lround(seconds / frameSeconds)));
        for (int f = 0; f < frames; ++f)
            playFrame({key});
        waitUntilStill();
    }

    std::unique_ptr<ScriptedPlay> play;
    float frameSeconds = 1.0f / 60.0f;
    float ground = 1.0f;
    glm::vec2 under{0.0f};
};

TEST_P(LastStepTest, OnePressOfTheArrowsKeyEndsInsideTheTouchArea)
{
    for (const Offset& o : offsets) {
        SCOPED_TRACE("along " + std::to_string(o.along) + ", across " + std::to_string(o.across) + ", held " +
                     std::to_string(o.holdSeconds) + " s");
        standAt(o);
        ASSERT_EQ(guidedItem, firstItem);
        ASSERT_FALSE(guidedJumpCollects) << "the offset starts inside the touch area";
        const int key = keyTowardGuidedItem();
        ASSERT_NE(key, 0) << "no key leads to the item";
        press(key, o.holdSeconds);
        EXPECT_TRUE(guidedJumpCollects) << "one press of " << static_cast<char>(key) << " ended "
                                        << guidedDistance << " from the item, outside its touch area";
    }
}

// Near the item a hold starts slowly: a tenth of a second's hold moves less than half a
// full-speed tenth, at every rate.
TEST_P(LastStepTest, NearTheItemAHoldSpeedsUpOverItsFirstTenths)
{
    standAt({-1.2f, 0.0f, 0.0f});
    ASSERT_FALSE(guidedJumpCollects);
    const float start = worldAngleX;
    const int frames = std::max(2, static_cast<int>(std::lround(0.1f / frameSeconds)));
    const int key = keyTowardGuidedItem();
    for (int f = 0; f < frames; ++f)
        playFrame({key});
    const float turned = std::fabs(worldAngleX - start);
    EXPECT_LT(turned, 0.5f * static_cast<float>(frames) * frameSeconds * rotationSpeed)
        << "the hold started at full speed";
    EXPECT_GT(turned, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, LastStepTest, ::testing::Values(4, 60),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "fps"; });

} // namespace
