// The pause: one flag the rules read, and a frame whose time step is zero while it is set.
#include "aids/pause.h"

#include <GLFW/glfw3.h>

#include "state/aids.h"
#include "state/app.h"
#include "state/game.h"
#include "input/controls.h"
#include "text/outlined_text.h"

namespace {

constexpr float noticeScale = 0.9f;
constexpr float noticeBaseline = 520.0f;  // above the player, below the start card
const glm::vec3 noticeColor(1.0f, 0.86f, 0.2f);

void handlePauseKey()
{
    if (keyPressed(GLFW_KEY_P) && !pKeyLatch) {
        pKeyLatch = true;
        worldPaused = !worldPaused;
    }
    if (!keyPressed(GLFW_KEY_P))
        pKeyLatch = false;
}

} // namespace

// The clock itself keeps running: the frame after the pause takes only its own time, not the
// pause's, so nothing jumps ahead when the game goes on.
void holdWorldWhilePaused()
{
    handlePauseKey();
    if (worldPaused)
        deltaTime = 0.0f;
}

void drawPauseNotice()
{
    if (!worldPaused)
        return;
    const char* text = "Paused - P to go on";
    renderOutlinedText(text, (1200.0f - textWidth(text, noticeScale)) / 2.0f, noticeBaseline, noticeScale,
                       noticeColor);
}
