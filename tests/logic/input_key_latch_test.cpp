// A latched key acts once a press, however long it is held; a press that comes and goes between
// two frames (a sticky press) acts once too, and the next one acts again.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "input/controls.h"
#include "input/key_latch.h"
#include "state/input.h"

namespace {

// What the reads of one frame find: the first read and every read after it.
struct FrameReads {
    bool first;
    bool after;
};
constexpr FrameReads held{true, true};
constexpr FrameReads up{false, false};
constexpr FrameReads sticky{true, false};  // pressed and released since the last frame

std::deque<bool> pendingReads;
bool readsAfterFirst = false;

// Every read of a frame after the first finds the key as the frame's second state.
bool scriptedDown(int)
{
    if (pendingReads.empty())
        return readsAfterFirst;
    const bool down = pendingReads.front();
    pendingReads.pop_front();
    return down;
}

int scriptedState(int code) { return scriptedDown(code) ? GLFW_PRESS : GLFW_RELEASE; }
int nothingDown(int) { return GLFW_RELEASE; }

void startFrame(const FrameReads& frame)
{
    pendingReads = {frame.first};
    readsAfterFirst = frame.after;
}

struct LatchCase {
    std::string name;
    bool latchAtStart;
    std::vector<FrameReads> frames;
    std::vector<bool> acts;  // one a frame
};
void PrintTo(const LatchCase& c, std::ostream* out) { *out << c.name; }

std::vector<bool> playLatch(const LatchCase& c, bool (*latched)(bool&, int))
{
    bool latch = c.latchAtStart;
    std::vector<bool> acts;
    for (const FrameReads& frame : c.frames) {
        startFrame(frame);
        acts.push_back(latched(latch, GLFW_KEY_N));
    }
    return acts;
}

bool overScript(bool& latch, int code) { return pressedOnce(latch, code, scriptedDown); }

class KeyLatchTest : public ::testing::TestWithParam<LatchCase> {};

TEST_P(KeyLatchTest, ActsOnceAPress)
{
    EXPECT_EQ(playLatch(GetParam(), overScript), GetParam().acts);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, KeyLatchTest,
    ::testing::Values(LatchCase{"HeldActsOnTheFirstFrameOnly", false, {held, held, held}, {true, false, false}},
                      LatchCase{"ReleasedAndPressedAgainActsAgain", false, {held, up, held}, {true, false, true}},
                      LatchCase{"EveryStickyPressActs", false, {sticky, sticky, sticky}, {true, true, true}},
                      LatchCase{"HeldAfterAStickyPressActsAgain", false, {sticky, held, held}, {true, true, false}},
                      LatchCase{"LatchedAtStartWaitsForARelease", true, {held, held, up, held},
                                {false, false, false, true}},
                      LatchCase{"NothingDownNeverActs", false, {up, up}, {false, false}}),
    [](const ::testing::TestParamInfo<LatchCase>& p) { return p.param.name; });

// The console's key help: the latch never clears, whatever comes between the presses.
TEST(FirstPressOfRun, ActsOnTheFirstPressOnly)
{
    const KeyStateReader savedKeys = keyStateReader;
    keyStateReader = scriptedState;
    bool latch = false;
    std::vector<bool> acts;
    for (const FrameReads& frame : {up, held, up, sticky, held}) {
        startFrame(frame);
        acts.push_back(firstPressOfRun(latch, GLFW_KEY_F1));
    }
    keyStateReader = savedKeys;
    EXPECT_EQ(acts, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_TRUE(latch);
}

// The key and the button forms read their own reader: a key down is no click, and a click no key.
TEST(KeyLatchReaders, KeysAndButtonsReadTheirOwnReader)
{
    const KeyStateReader savedKeys = keyStateReader;
    const KeyStateReader savedButtons = buttonStateReader;
    struct Reader {
        const char* name;
        KeyStateReader keys;
        KeyStateReader buttons;
        bool keyActs;
        bool buttonActs;
    };
    for (const Reader& r : {Reader{"key down", scriptedState, nothingDown, true, false},
                            Reader{"button down", nothingDown, scriptedState, false, true}}) {
        SCOPED_TRACE(r.name);
        keyStateReader = r.keys;
        buttonStateReader = r.buttons;
        bool keyLatch = false;
        bool buttonLatch = false;
        startFrame(held);
        EXPECT_EQ(pressedOnce(keyLatch, GLFW_KEY_B), r.keyActs);
        startFrame(held);
        EXPECT_EQ(buttonPressedOnce(buttonLatch, GLFW_MOUSE_BUTTON_LEFT), r.buttonActs);
        EXPECT_EQ(keyLatch, r.keyActs);
        EXPECT_EQ(buttonLatch, r.buttonActs);
    }
    keyStateReader = savedKeys;
    buttonStateReader = savedButtons;
}

} // namespace
