// The pause's notice; the pause itself is the rules' (game/pause.h).
#include "aids/pause.h"

#include "state/game.h"
#include "text/outlined_text.h"
#include "state/screen.h"

namespace {

constexpr float noticeScale = 0.9f;
constexpr float noticeBaseline = 520.0f;  // above the player, below the start card
const glm::vec3 noticeColor(1.0f, 0.86f, 0.2f);

} // namespace

void drawPauseNotice()
{
    if (!worldPaused)
        return;
    const char* text = "Paused - P to go on";
    renderOutlinedText(text, (screenWidth - textWidth(text, noticeScale)) / 2.0f, noticeBaseline, noticeScale,
                       noticeColor);
}
