// The player's aids without OpenGL: which item the guide leads to and the round's time as the
// win screen writes it.
#include <gtest/gtest.h>

#include <cmath>

#include "aids/item_guide.h"
#include "aids/round.h"

namespace {

constexpr float ground = 12.0f;
constexpr float itemRadius = 13.4f;

// A point at the items' height, angle radians from the top of the planet toward +x or -z.
glm::vec3 floatingAt(float angle, bool towardX = true)
{
    const float s = std::sin(angle) * itemRadius;
    const float c = std::cos(angle) * itemRadius;
    return towardX ? glm::vec3(s, c, 0.0f) : glm::vec3(0.0f, c, -s);
}

TEST(ItemGuide, LeadsToTheNearestItemStillThere)
{
    const glm::vec3 player(0.0f, 12.0f, 0.0f);
    struct Case {
        const char* name;
        std::vector<GuideItem> items;
        int index;
        float distance;
    };
    const Case cases[] = {
        {"the nearer of two", {{floatingAt(0.5f), true}, {floatingAt(0.2f, false), true}}, 1, 0.2f * ground},
        {"a collected item is skipped", {{floatingAt(0.1f), false}, {floatingAt(0.4f), true}}, 1, 0.4f * ground},
        {"right overhead", {{floatingAt(1.0f), true}, {floatingAt(0.0f), true}}, 1, 0.0f},
        {"on the far side", {{floatingAt(3.0f), true}}, 0, 3.0f * ground},
        {"nothing left", {{floatingAt(0.3f), false}, {floatingAt(0.6f), false}}, -1, 0.0f},
        {"no items", {}, -1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GuideChoice choice = nearestLiveItem(player, c.items, ground);
        EXPECT_EQ(choice.index, c.index);
        EXPECT_NEAR(choice.distance, c.distance, 1e-3f);
    }
}

TEST(ItemGuide, DistanceFollowsThePlayersTiltedAxis)
{
    // The player leans 10 degrees forward (-z): an item 10 degrees ahead is right over its head.
    const glm::vec3 leaning(0.0f, std::cos(0.1745f) * 12.0f, -std::sin(0.1745f) * 12.0f);
    const std::vector<GuideItem> items{{floatingAt(0.1745f, false), true}, {floatingAt(0.0f), true}};
    const GuideChoice choice = nearestLiveItem(leaning, items, ground);
    EXPECT_EQ(choice.index, 0);
    EXPECT_LT(choice.distance, jumpReach);
}

TEST(RoundTime, WrittenAsMinutesSecondsAndTenths)
{
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0:00.0"}, {9.96f, "0:09.9"}, {65.34f, "1:05.3"}, {600.0f, "10:00.0"}, {3599.95f, "59:59.9"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(formatRoundTime(seconds), text) << seconds << " s";
}

} // namespace
