// On screen: the best time beside the round's time on the win screen from the second win on,
// the pause notice while paused, and the round's clock during play with the best time under it
// from the second round on, each only when it applies.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <string>

#include "state/aids.h"
#include "aids/pause.h"
#include "game/pause.h"
#include "aids/round.h"
#include "frame_pixels.h"
#include "state/game.h"
#include "gl_env.h"
#include "text/text_renderer.h"

namespace {

const glm::ivec3 bestInk(140, 230, 255);   // the best time's colour
const glm::ivec3 pauseInk(255, 219, 51);   // the pause notice's colour
const PixelBox bestRow{700, 225, 1100, 275};      // right of "Your time: ..." at y 240
const PixelBox pauseRow{300, 505, 900, 570};      // "Paused - P to go on" at y 520
const glm::ivec3 clockInk(242, 242, 242);
const PixelBox clockRow{1040, 600, 1200, 632};    // the clock under the counts, at y 606
const PixelBox clockBestRow{1040, 572, 1200, 600};  // its best time, one row down

TEST(AidsOnScreen, BestTimeFromTheSecondWinAndPauseNoticeWhilePaused)
{
    if (textRenderer.vao == 0)
        textRenderer.init(1200.0f, 800.0f);
    GamePipelineState state;
    struct Case {
        const char* name;
        int won;
        bool paused;
    };
    const Case cases[] = {
        {"first win, playing", 1, false},
        {"second win, playing", 2, false},
        {"first win, paused", 1, true},
        {"fifth win, paused", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roundWon = true;
        roundSeconds = 83.4f;
        bestRoundSeconds = 61.2f;
        roundsWon = c.won;
        worldPaused = c.paused;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.0f, 0.0f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawRoundEnd();
        drawPauseNotice();
        const Image picture = readWindow();
        const int best = countPixels(picture, bestRow, near(bestInk, 30));
        const int pause = countPixels(picture, pauseRow, near(pauseInk, 30));
        EXPECT_TRUE(c.won > 1 ? best > 100 : best == 0)
            << best << " pixels of a best time after " << c.won << " wins";
        EXPECT_TRUE(c.paused ? pause > 300 : pause == 0) << pause << " pixels of the pause notice";
        if (HasFailure())
            saveImage(picture, scratchDirectory("aids-on-screen") + "/" + std::to_string(c.won) + ".ppm");
    }
    roundWon = false;
    roundSeconds = 0.0f;
    roundsWon = 0;
    bestRoundSeconds = 0.0f;
    worldPaused = false;
}

TEST(AidsOnScreen, TheRoundsClockDuringPlayWithTheBestFromTheSecondRound)
{
    if (textRenderer.vao == 0)
        textRenderer.init(1200.0f, 800.0f);
    GamePipelineState state;
    struct Case {
        const char* name;
        int won;
        bool roundOver;
        bool clock;
        bool best;
    };
    const Case cases[] = {
        {"first round", 0, false, true, false},
        {"second round", 1, false, true, true},
        {"first round won", 1, true, false, false},
        {"third round won", 2, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roundWon = c.roundOver;
        roundSeconds = 83.4f;
        bestRoundSeconds = 61.2f;
        roundsWon = c.won;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.0f, 0.0f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        textRenderer.beginBatch();
        drawRoundClock();
        textRenderer.endBatch();
        const Image picture = readWindow();
        const int clock = countPixels(picture, clockRow, near(clockInk, 30));
        const int best = countPixels(picture, clockBestRow, near(bestInk, 30));
        EXPECT_TRUE(c.clock ? clock > 60 : clock == 0) << clock << " pixels of the clock";
        EXPECT_TRUE(c.best ? best > 60 : best == 0) << best << " pixels of the best time";
        if (HasFailure())
            saveImage(picture, scratchDirectory("round-clock") + "/" + std::to_string(c.won) + ".ppm");
    }
    EXPECT_EQ(clockBestLine(), "Best " + formatRoundTime(61.2f));
    roundWon = false;
    roundSeconds = 0.0f;
    roundsWon = 0;
    bestRoundSeconds = 0.0f;
}

} // namespace
