// The best time since start: kept over the rounds won in one run and shown from the second win.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "state/aids.h"
#include "aids/round.h"
#include "game/round.h"
#include "state/app.h"
#include "state/input.h"

namespace {

int noKey(int) { return GLFW_RELEASE; }

class BestTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        keyStateReader = noKey;
        roundsWon = 0;
        bestRoundSeconds = 0.0f;
    }
    void TearDown() override
    {
        keyStateReader = savedKeys;
        roundsWon = 0;
        bestRoundSeconds = 0.0f;
        roundSeconds = 0.0f;
        roundWon = false;
        deltaTime = savedDelta;
        // What playing again puts back.
        camera = savedCamera;
        rotationSpeed = savedSpeed;
        shownSpeed = savedShownSpeed;
        playerHeight = savedHeight;
        worldAngleX = savedAngleX;
        worldAngleZ = savedAngleZ;
        std::fill(std::begin(heartAlive), std::end(heartAlive), true);
        std::fill(std::begin(diamondAlive), std::end(diamondAlive), true);
    }

    // A round that takes the given time, then its last collect and the frame that sees the win;
    // the won screen stays for a while, which must not count.
    void winRoundIn(float seconds)
    {
        std::fill(std::begin(heartAlive), std::end(heartAlive), true);
        std::fill(std::begin(diamondAlive), std::end(diamondAlive), true);
        roundSeconds = 0.0f;
        roundWon = false;
        deltaTime = 0.25f;
        for (float played = 0.0f; played + 0.125f < seconds; played += deltaTime)
            updateRound();
        std::fill(std::begin(heartAlive), std::end(heartAlive), false);
        std::fill(std::begin(diamondAlive), std::end(diamondAlive), false);
        for (int i = 0; i < 10; ++i)
            updateRound();
    }

private:
    KeyStateReader savedKeys = keyStateReader;
    float savedDelta = deltaTime;
    Camera savedCamera = camera;
    float savedSpeed = rotationSpeed, savedShownSpeed = shownSpeed, savedHeight = playerHeight;
    float savedAngleX = worldAngleX, savedAngleZ = worldAngleZ;
};

TEST_F(BestTimeTest, ShownFromTheSecondWinAsTheShortestRoundSoFar)
{
    struct Round {
        float seconds;
        const char* bestLine;
    };
    const Round rounds[] = {
        {70.0f, ""},               // one round won: nothing to compare with
        {50.0f, "Best: 0:50.0"},   // faster: the new best
        {80.0f, "Best: 0:50.0"},   // slower: the best stays
        {49.5f, "Best: 0:49.5"},
    };
    int won = 0;
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.seconds);
        winRoundIn(r.seconds);
        EXPECT_TRUE(roundWon);
        EXPECT_EQ(roundsWon, ++won) << "a win is counted once, however long its screen stays";
        EXPECT_FLOAT_EQ(roundSeconds, r.seconds);
        EXPECT_EQ(bestTimeLine(), r.bestLine);
        startNewRound();
        EXPECT_EQ(roundsWon, won) << "playing again keeps the rounds won";
    }
}

} // namespace
