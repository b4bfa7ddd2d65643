// Heads-up text (counters, frame rate) and the win screen, drawn over the finished frame.
#include "app/hud.h"

#include <string>

#include "state/app.h"
#include "text/outlined_text.h"
#include "text/text_renderer.h"

namespace {

constexpr float hudScale = 0.5f;
const glm::vec3 heartColor(1.0f, 0.0f, 0.0f);
const glm::vec3 diamondColor(0.0f, 0.0f, 1.0f);
const glm::vec3 greyColor(0.5f, 0.5f, 0.5f);
const glm::vec3 winColor(0.0f, 1.0f, 0.0f);

// Wipes the whole frame, scene and counters alike; the game keeps running underneath.
void drawWinScreen()
{
    glClearColor(0.0f, 0.0f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    textRenderer.discardBatch();  // the text the frame gathered so far goes with the picture
    textRenderer.renderText("Win!", 600.0f, 400.0f, 2.0f, winColor);
    textRenderer.renderText("Press 'Esc' to exit the game", 500.0f, 300.0f, hudScale, greyColor);
}

} // namespace

void drawHud()
{
    // Outlined, so the counts read on the sky, the ground and over the items alike; the rows go
    // to the screen together, in one draw.
    textRenderer.beginBatch();
    renderOutlinedText(std::to_string(heartsLeft), 1100.0f, 700.0f, hudScale, heartColor);
    renderOutlinedText(std::to_string(diamondsLeft), 1100.0f, 650.0f, hudScale, diamondColor);
    if (frameTimeOn) {
        // The real interval: the game's step is bounded after a stall and zero while paused,
        // but the rate shown is the one the player sees.
        if (frameInterval > 0.0f)
            framerate = 1.0f / frameInterval;
        renderOutlinedText("Framerate: " + std::to_string(framerate), 25.0f, 700.0f, hudScale, greyColor);
    }
    textRenderer.endBatch();
    if (heartsLeft == 0 && diamondsLeft == 0)
        drawWinScreen();
}
