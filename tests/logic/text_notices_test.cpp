// The notice queue: a notice shows for its seconds on the notice clock, a new one of the same name
// takes its place, and notices that would overlap on screen stack away from their edge.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "state/text.h"
#include "text/notices.h"

namespace {

const NoticeStyle bottomLine{60.0f, 0.5f, glm::vec3(1.0f), NoticeEdge::bottom, false};
const NoticeStyle smallBottomLine{60.0f, 0.45f, glm::vec3(1.0f), NoticeEdge::bottom, false};
const NoticeStyle higherBottomLine{92.0f, 0.45f, glm::vec3(1.0f), NoticeEdge::bottom, false};
const NoticeStyle topLine{766.0f, 0.5f, glm::vec3(1.0f), NoticeEdge::top, true};
const NoticeStyle lowerTopLine{728.0f, 0.45f, glm::vec3(1.0f), NoticeEdge::top, true};

// Every test starts from an empty queue at a clock that is not zero.
class NoticeQueueTest : public ::testing::Test {
protected:
    void SetUp() override { notices = NoticeQueue{7.25, {}}; }
};

struct TimingCase {
    std::string name;
    double seconds;              // the notice's
    std::vector<double> steps;   // frame steps after the posting frame
    std::vector<bool> shown;     // after each step
};
void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }

class NoticeTiming : public NoticeQueueTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(NoticeTiming, ShowsForItsSecondsOnTheNoticeClock)
{
    const TimingCase& c = GetParam();
    postNotice("speed", "Turning speed 0.75", topLine, c.seconds);
    ASSERT_TRUE(noticeShown("speed"));
    std::vector<bool> shown;
    for (double step : c.steps) {
        advanceNotices(step);
        shown.push_back(noticeShown("speed"));
    }
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, NoticeTiming,
    ::testing::Values(TimingCase{"EndsWhenItsSecondsHavePassed", 2.5, {0.5, 0.5, 0.5, 0.5, 0.25, 0.25, 0.5},
                                 {true, true, true, true, true, false, false}},
                      TimingCase{"ZeroStepsKeepIt", 1.5, {0.0, 0.0, 1.0, 0.0, 0.5}, {true, true, true, true, false}},
                      TimingCase{"OneLongStepEndsIt", 4.0, {4.5}, {false}},
                      TimingCase{"ItsLastMomentStillShows", 2.0, {1.0, 0.75, 0.25}, {true, true, false}}),
    [](const ::testing::TestParamInfo<TimingCase>& p) { return p.param.name; });

TEST_F(NoticeQueueTest, ANewNoticeOfTheSameNameStartsAgainInTheOldOnesPlace)
{
    postNotice("sound", "Sound off  (M turns it on)", bottomLine, 2.0);
    postNotice("screenshot", "Screenshot saved: a.png", smallBottomLine, 2.5);
    advanceNotices(1.5);
    postNotice("sound", "Sound on  (M turns it off)", bottomLine, 2.0);
    ASSERT_EQ(notices.notices.size(), 2u);
    EXPECT_EQ(noticeText("sound"), "Sound on  (M turns it off)");
    // The sound notice stays under the screenshot's, where it was.
    const std::vector<PlacedNotice> placed = placeNotices(true);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].notice->name, "sound");
    EXPECT_EQ(placed[0].baseline, 60.0f);
    EXPECT_GT(placed[1].baseline, 60.0f);
    advanceNotices(1.0);  // 2.5 s after the first: the screenshot notice is gone, the new sound one stays
    EXPECT_FALSE(noticeShown("screenshot"));
    EXPECT_TRUE(noticeShown("sound"));
    EXPECT_EQ(noticeText("screenshot"), "");
    dropNotice("sound");
    EXPECT_TRUE(notices.notices.empty());
}

TEST_F(NoticeQueueTest, PlayOnlyNoticesStayOffTheWinScreen)
{
    postNotice("speed", "Turning speed 0.75", topLine, 2.5);
    postNotice("pad", "Gamepad connected: pad", higherBottomLine, 4.0);
    ASSERT_EQ(placeNotices(true).size(), 2u);
    const std::vector<PlacedNotice> won = placeNotices(false);
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0].notice->name, "pad");
    EXPECT_TRUE(noticeShown("speed")) << "hidden, not ended";
}

struct PlaceCase {
    std::string name;
    std::vector<NoticeStyle> styles;  // posted in this order
    std::vector<float> homes;         // the baselines of those that stay where they stand alone
};
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class NoticePlaces : public NoticeQueueTest, public ::testing::WithParamInterface<PlaceCase> {};

// Whatever is shown together, no two notices share a row, none leaves the screen, the oldest
// keeps its own baseline, and the later ones move only away from their edge.
TEST_P(NoticePlaces, NoTwoNoticesShareARow)
{
    const PlaceCase& c = GetParam();
    for (std::size_t i = 0; i < c.styles.size(); ++i)
        postNotice("notice " + std::to_string(i), "Some words", c.styles[i], 3.0);
    const std::vector<PlacedNotice> placed = placeNotices(true);
    ASSERT_EQ(placed.size(), c.styles.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(placed[i].notice->name);
        const NoticeStyle& style = c.styles[i];
        EXPECT_EQ(placed[i].baseline, i < c.homes.size() ? c.homes[i] : placed[i].baseline);
        if (style.edge == NoticeEdge::bottom)
            EXPECT_GE(placed[i].baseline, style.baseline);
        else
            EXPECT_LE(placed[i].baseline, style.baseline);
        EXPECT_GT(placed[i].bottom, 0.0f);
        EXPECT_LT(placed[i].top, 800.0f);
        EXPECT_NEAR(placed[i].top - placed[i].baseline, noticeAscent(style.scale), 1e-3);
        EXPECT_NEAR(placed[i].baseline - placed[i].bottom, noticeDescent(style.scale), 1e-3);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_TRUE(placed[i].bottom >= placed[j].top || placed[j].bottom >= placed[i].top)
                << "over " << placed[j].notice->name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Together, NoticePlaces,
    ::testing::Values(
        PlaceCase{"AloneAtHome", {smallBottomLine}, {60.0f}},
        PlaceCase{"SoundAndPadLinesApartBothAtHome", {bottomLine, higherBottomLine}, {60.0f, 92.0f}},
        PlaceCase{"SpeedAndBlockedLinesApartBothAtHome", {topLine, lowerTopLine}, {766.0f, 728.0f}},
        PlaceCase{"SameLineStacksUp", {bottomLine, smallBottomLine}, {60.0f}},
        PlaceCase{"SameLineTheOtherWayRound", {smallBottomLine, bottomLine}, {60.0f}},
        PlaceCase{"ThreeAtTheBottom", {bottomLine, smallBottomLine, higherBottomLine}, {60.0f}},
        PlaceCase{"HigherFirstThenTwoOnTheLine", {higherBottomLine, bottomLine, smallBottomLine}, {92.0f, 60.0f}},
        PlaceCase{"TopStacksDown", {lowerTopLine, topLine, topLine}, {728.0f, 766.0f}},
        PlaceCase{"AllFive", {topLine, lowerTopLine, bottomLine, smallBottomLine, higherBottomLine},
                  {766.0f, 728.0f, 60.0f}}),
    [](const ::testing::TestParamInfo<PlaceCase>& p) { return p.param.name; });

} // namespace
