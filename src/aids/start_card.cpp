// The start card, drawn on a dark panel at the top of the screen so the player stays in view.
#include "aids/start_card.h"

#include <GLFW/glfw3.h>

#include "aids/flat_shapes.h"
#include "aids/globals.h"
#include "input/controls.h"
#include "text/text_renderer.h"

namespace {

constexpr float cardSeconds = 15.0f;
const glm::vec4 panelColor(0.02f, 0.03f, 0.08f, 0.78f);
const glm::vec3 goalColor(1.0f, 0.92f, 0.55f);
const glm::vec3 keyColor(0.95f, 0.95f, 0.95f);
const glm::vec3 hintColor(0.7f, 0.75f, 0.85f);

bool playerStartedPlaying()
{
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
    drawScreenPanel(135.0f, 628.0f, 885.0f, 150.0f, panelColor);
    textRenderer.renderText("Collect the 10 hearts and 10 diamonds: stand under one and jump", 158.0f, 735.0f,
                            0.5f, goalColor);
    textRenderer.renderText("W A S D  turn the planet      Space  jump      Mouse  look around", 158.0f, 690.0f,
                            0.45f, keyColor);
    textRenderer.renderText("Follow the yellow arrow to the nearest item.   H  all keys", 158.0f, 648.0f, 0.4f,
                            hintColor);
}
