// The lit ring holds through the item's spin. A diamond spins, and where a jump touches it turns
// with it; the ring lights only where a jump touches whatever the spin: from around the item, the
// edge of the lit ground stays where it is at every spin the ring is looked at, and from that edge
// a real jump, played through the game's frames and rules, collects the item at every spin it may
// start at. Played at the default speed and at the fastest spin.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "state/aids.h"
#include "state/app.h"
#include "state/game.h"
#include "played_frame.h"
#include "scene_state.h"

namespace {

constexpr float pi = 3.14159265f;
// The item the guide leads to from the start: straight ahead of the player.
constexpr int firstItem = 10;
constexpr float frameSeconds = 1.0f / 60.0f;
constexpr float coarseStep = 0.04f;  // ground units between the places tried outward from the item,
constexpr float scanStep = 0.01f;    // then between those tried back from the first dark one
constexpr float longestScan = 0.8f;  // well past any touch: the ring is never this wide
// The ring is looked at with the item at these spins; the edge may differ by a scan step or so.
const float lookSpins[] = {0.0f, 1.3f, 2.6f, 3.9f, 5.2f};
constexpr float steadyEdgeSpread = 2.0f * scanStep;
// A jump is started with the item at every one of this many spins, off any even division.
constexpr int jumpSpins = 15;
constexpr float jumpSpinOffset = 0.07f;

class SteadyRingTest : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override
    {
        play = std::make_unique<ScriptedPlay>();
        rotationSpeed = GetParam();
        ground = world.getBoundingBox().getMax().y * objectScale;
        // Walk under the item as the game does: one tap of W, and the glide stops there.
        playFrame({});
        ASSERT_EQ(guidedItem, firstItem);
        playFrame({GLFW_KEY_W});
        for (int f = 0, still = 0; f < 20000 && still < 2; ++f)
            still = playFrame({}) ? 0 : still + 1;
        under = glm::vec2(worldAngleX, worldAngleZ);
        ASSERT_LT(guidedDistance, 0.1f) << "the glide did not end under the item";
    }

    void TearDown() override { play.reset(); }

    bool playFrame(const std::set<int>& keys)
    {
        heldKeys = keys;
        const glm::vec2 before(worldAngleX, worldAngleZ);
        playFixedFrame(frameSeconds);
        return glm::vec2(worldAngleX, worldAngleZ) != before;
    }

    // The player's feet `distance` ground units from where the glide stopped, along `way`
    // (radians: 0 = the D way, pi/2 = the W way).
    void standAt(float way, float distance)
    {
        worldAngleX = under.x - distance * std::sin(way) / ground;
        worldAngleZ = under.y + distance * std::cos(way) / ground;
    }

    // Whether the guide shows the item's ring lit with the item at this spin.
    bool litAt(float spin)
    {
        spinAngle = spin;
        playFrame({});
        EXPECT_EQ(guidedItem, firstItem);
        return guidedJumpCollects;
    }

    // The last place outward along `way`, before the ring goes dark, with the item at this spin:
    // in coarse steps out to the first dark place, then in fine steps between it and the last lit.
    float litEdge(float way, float spin)
    {
        float lit = -1.0f;
        float dark = longestScan;
        for (float d = 0.0f; d < longestScan; d += coarseStep) {
            standAt(way, d);
            if (!litAt(spin)) {
                dark = d;
                break;
            }
            lit = d;
        }
        if (lit < 0.0f || dark >= longestScan)
            return lit;
        for (float d = lit + scanStep; d < dark - 0.5f * scanStep; d += scanStep) {
            standAt(way, d);
            if (!litAt(spin))
                break;
            lit = d;
        }
        return lit;
    }

    // A jump from where the player stands, started with the item at this spin: whether it
    // collected the item. The item is put back for the next jump.
    bool jumpCollectsAt(float spin)
    {
        spinAngle = spin;
        playFrame({GLFW_KEY_SPACE});
        for (int f = 0; f < 1000 && jumping && diamondAlive[firstItem - 10]; ++f)
            playFrame({});
        const bool collected = !diamondAlive[firstItem - 10];
        // Back on the ground at once, with the item in its place, for the next jump.
        diamondAlive[firstItem - 10] = true;
        jumping = jumpFalling = false;
        playerHeight = groundHeight;
        return collected;
    }

    std::unique_ptr<ScriptedPlay> play;
    float ground = 1.0f;
    glm::vec2 under{0.0f};
};

TEST_P(SteadyRingTest, TheLitEdgeStaysPutAsTheItemSpinsAndAJumpFromItCollectsAtEverySpin)
{
    for (int w = 0; w < 8; ++w) {
        const float way = 2.0f * pi * static_cast<float>(w) / 8.0f;
        SCOPED_TRACE("way " + std::to_string(w) + " of 8 round the item");
        float nearest = longestScan;
        float farthest = -1.0f;
        for (float spin : lookSpins) {
            const float edge = litEdge(way, spin);
            ASSERT_GE(edge, 0.0f) << "the ring is dark under the item at spin " << spin;
            ASSERT_LT(edge, longestScan) << "the ring is lit " << longestScan << " from the item";
            nearest = std::min(nearest, edge);
            farthest = std::max(farthest, edge);
        }
        EXPECT_LE(farthest - nearest, steadyEdgeSpread)
            << "as the item spins, the lit edge moves between " << nearest << " and " << farthest;
        // Where the ring is lit at any spin looked at, a jump must collect at every spin.
        standAt(way, farthest);
        std::vector<float> missed;
        for (int s = 0; s < jumpSpins; ++s) {
            const float spin = jumpSpinOffset + 2.0f * pi * static_cast<float>(s) / jumpSpins;
            if (!jumpCollectsAt(spin))
                missed.push_back(spin);
        }
        EXPECT_TRUE(missed.empty()) << "from the lit edge " << farthest << " a jump missed at " << missed.size()
                                    << " of " << jumpSpins << " spins, the first " << (missed.empty() ? 0.0f : missed[0]);
        // Just past the edge the ring is dark at every spin.
        standAt(way, farthest + steadyEdgeSpread + scanStep);
        for (float spin : lookSpins)
            EXPECT_FALSE(litAt(spin)) << "lit past the edge at spin " << spin;
    }
}

INSTANTIATE_TEST_SUITE_P(SpinSpeeds, SteadyRingTest, ::testing::Values(0.5f, 1.0f),
                         [](const ::testing::TestParamInfo<float>& p) {
                             return p.param == 0.5f ? std::string("DefaultSpeed") : std::string("FastestSpeed");
                         });

} // namespace
