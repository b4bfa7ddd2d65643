// The start card, drawn on a dark panel at the top of the screen so the player stays in view,
// right of the frame-rate line and left of the counts, under the speed and blocked notices.
#include "aids/start_card.h"

#include <GLFW/glfw3.h>

#include "aids/flat_shapes.h"
#include "state/aids.h"
#include "state/app.h"
#include "input/controls.h"
#include "state/input.h"
#include "text/text_renderer.h"

namespace {

constexpr float cardSeconds = 15.0f;
const glm::vec4 panelColor(0.02f, 0.03f, 0.08f, 0.78f);
const glm::vec3 goalColor(1.0f, 0.92f, 0.55f);
const glm::vec3 keyColor(0.95f, 0.95f, 0.95f);
const glm::vec3 hintColor(0.7f, 0.75f, 0.85f);

// A tap between two frames reads pressed only once, and the controls have taken that reading:
// what the keys did (the planet turned, a jump began) tells as well.
bool playerStartedPlaying()
{
    if (worldAngleX != angleXBeforeInput || worldAngleZ != angleZBeforeInput || jumping)
        return true;
    for (int key : {GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_S, GLFW_KEY_D, GLFW_KEY_SPACE}) {
        if (keyPressed(key))
            return true;
    }
    return false;
}

} // namespace

void updateStartCard()
{
    // The help overlay says all the card says, over the same part of the screen.
    if (startCardShown && (roundSeconds > cardSeconds || helpOverlayOn || playerStartedPlaying()))
        startCardShown = false;
}

void drawStartCard()
{
    if (!startCardShown)
        return;
    drawScreenPanel(startCardLeft, startCardBottom, startCardWidth, startCardHeight, panelColor);
    const float x = startCardLeft + 20.0f;
    textRenderer.renderText("Collect the 10 hearts and 10 diamonds: stand under one and jump", x, 668.0f, 0.43f,
                            goalColor);
    textRenderer.renderText("W A S D  turn the planet     Space  jump     Mouse  look (V resets)", x, 628.0f, 0.4f,
                            keyColor);
    textRenderer.renderText("Follow the yellow arrow; jump when the ring lights up.   H  all keys", x, 590.0f, 0.36f,
                            hintColor);
}
