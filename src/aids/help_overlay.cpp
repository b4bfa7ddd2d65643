// The help overlay: a dark panel with every key, readable over sky, ground and items alike.
#include "aids/help_overlay.h"

#include <GLFW/glfw3.h>

#include "aids/flat_shapes.h"
#include "aids/globals.h"
#include "input/controls.h"
#include "text/text_renderer.h"

namespace {

struct HelpRow {
    const char* keys;
    const char* action;
};

const HelpRow helpRows[] = {
    {"W / S", "turn the planet forwards / backwards"},
    {"A / D", "turn the planet to the left / right"},
    {"Space", "jump: stand under an item and jump to collect it"},
    {"Left / right click", "turn faster / slower (speed 0 stops)"},
    {"Mouse", "look around"},
    {"C / V", "world camera / player camera"},
    {"World camera", "W S A D move, Space up, Shift + Space down"},
    {"N / B", "night on / off, bloom on / off at night"},
    {"F1", "key help on the console"},
    {"F2 / F3", "frame rate / wireframe"},
    {"F6 / F7", "shadows / bounding boxes"},
    {"F9 / F10", "blending / directional or cube-map shadows"},
    {"F4 F5 F8", "texture sampling, mip mapping, culling (reported only)"},
    {"H", "this help"},
    {"M", "sound off / on"},
    {"T", "timing panel: GPU time of each pass"},
    {"R", "play again, once every item is collected"},
    {"Esc", "quit"},
};

const glm::vec4 panelColor(0.02f, 0.03f, 0.08f, 0.86f);
const glm::vec3 titleColor(1.0f, 0.92f, 0.55f);
const glm::vec3 keyColor(1.0f, 0.86f, 0.2f);
const glm::vec3 actionColor(0.95f, 0.95f, 0.95f);
constexpr float rowPixels = 31.0f;
constexpr float textScale = 0.42f;

} // namespace

void handleHelpOverlayKey()
{
    if (keyPressed(GLFW_KEY_H) && !hKeyLatch) {
        hKeyLatch = true;
        helpOverlayOn = !helpOverlayOn;
    }
    if (!keyPressed(GLFW_KEY_H))
        hKeyLatch = false;
}

void drawHelpOverlay()
{
    if (!helpOverlayOn)
        return;
    const float rows = static_cast<float>(sizeof(helpRows) / sizeof(helpRows[0]));
    const float height = 90.0f + rows * rowPixels;
    const float bottom = (800.0f - height) / 2.0f;
    drawScreenPanel(170.0f, bottom, 860.0f, height, panelColor);
    float y = bottom + height - 50.0f;
    textRenderer.renderText("Keys  (H hides this)", 200.0f, y, 0.55f, titleColor);
    y -= 20.0f;
    for (const HelpRow& row : helpRows) {
        y -= rowPixels;
        textRenderer.renderText(row.keys, 200.0f, y, textScale, keyColor);
        textRenderer.renderText(row.action, 440.0f, y, textScale, actionColor);
    }
}
