// The round: a clock of play time, the lines the win screen adds, and the restart on R.
#include "aids/round.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <GLFW/glfw3.h>

#include "state/aids.h"
#include "state/app.h"
#include "state/game.h"
#include "game/round.h"
#include "input/key_latch.h"
#include "state/input.h"
#include "text/outlined_text.h"
#include "text/text_renderer.h"

namespace {

// The first frame's time holds the whole start-up, and a stalled frame is no play: the round's
// clock counts at most this much of any one frame.
constexpr float longestCountedFrame = 0.5f;
const glm::vec3 timeColor(0.95f, 0.95f, 0.95f);
const glm::vec3 againColor(1.0f, 0.86f, 0.2f);
const glm::vec3 bestColor(0.55f, 0.9f, 1.0f);
// The win screen's lines start where "Win!" starts, so they read as one block under it.
constexpr float winLeft = 600.0f;
// The clock during play: under the counts at the top right, away from the card and the notices.
constexpr float clockLeft = 1050.0f;
constexpr float clockBaseline = 606.0f;
constexpr float clockScale = 0.42f;
constexpr float clockRowPixels = 28.0f;

bool everythingCollected()
{
    for (int i = 0; i < 10; ++i) {
        if (heartAlive[i] || diamondAlive[i])
            return false;
    }
    return true;
}

void handleRestartKey()
{
    if (pressedOnce(rKeyLatch, GLFW_KEY_R) && roundWon)
        startNewRound();
}

// Kept in memory only: the best time is the best since the game started.
void recordWonRound()
{
    ++roundsWon;
    if (roundsWon == 1 || roundSeconds < bestRoundSeconds)
        bestRoundSeconds = roundSeconds;
}

} // namespace

std::string formatRoundTime(float seconds)
{
    const int tenths = static_cast<int>(std::floor(seconds * 10.0f));
    char text[32];
    std::snprintf(text, sizeof(text), "%d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
    return text;
}

void updateRound()
{
    handleRestartKey();
    if (roundWon)
        return;
    if (everythingCollected()) {
        roundWon = true;
        recordWonRound();
    } else {
        roundSeconds += std::min(deltaTime, longestCountedFrame);
    }
}

std::string bestTimeLine() { return roundsWon > 1 ? "Best: " + formatRoundTime(bestRoundSeconds) : std::string(); }

void drawRoundEnd()
{
    if (!roundWon)
        return;
    const std::string yourTime = "Your time: " + formatRoundTime(roundSeconds);
    textRenderer.renderText(yourTime, winLeft, 240.0f, 0.5f, timeColor);
    // On the same row, after a gap: the two times read as one comparison.
    const std::string best = bestTimeLine();
    if (!best.empty())
        textRenderer.renderText(best, winLeft + 40.0f + textWidth(yourTime, 0.5f), 240.0f, 0.5f, bestColor);
    textRenderer.renderText("Press R to play again", winLeft, 190.0f, 0.5f, againColor);
}

std::string clockBestLine() { return roundsWon > 0 ? "Best " + formatRoundTime(bestRoundSeconds) : std::string(); }

void drawRoundClock()
{
    if (roundWon)
        return;
    renderOutlinedText(formatRoundTime(roundSeconds), clockLeft, clockBaseline, clockScale, timeColor);
    const std::string best = clockBestLine();
    if (!best.empty())
        renderOutlinedText(best, clockLeft, clockBaseline - clockRowPixels, clockScale, bestColor);
}
