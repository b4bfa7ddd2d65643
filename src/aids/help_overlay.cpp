// The help overlay: a dark panel with every key, readable over sky, ground and items alike.
#include "aids/help_overlay.h"

#include <GLFW/glfw3.h>

#include <sstream>
#include <string>
#include <vector>

#include "aids/flat_shapes.h"
#include "state/aids.h"
#include "input/key_latch.h"
#include "text/outlined_text.h"
#include "text/text_renderer.h"

namespace {

// One row of the panel: the key label in the left column and its action text in the right.
struct HelpRow {
    const char* keys;
    const char* action;
};

// Rows are drawn top to bottom in this order, and drawHelpOverlay pairs each row's index with its
// wrapped action lines.
const HelpRow helpRows[] = {
    {"W / S", "turn the planet forwards / backwards"},
    {"A / D", "turn the planet to the left / right"},
    {"Tap W A S D", "glide on till level with the item"},
    {"Space", "jump: stand under an item and jump to collect it"},
    {"Left / right click", "turn faster / slower (speed 0 stops)"},
    {"Mouse", "look around; V puts the view back"},
    {"C / V", "world camera / player camera (V also resets the view)"},
    {"World camera", "W S A D move, Space up, Shift + Space down"},
    {"Arrows / G", "orbit the planet / the technique's view"},
    {"N / B", "night on / off, bloom on / off at night"},
    {"F2 F3 F6 F7", "fps, wireframe, shadows, boxes"},
    {"F9 / F10", "blending / directional or cube-map shadows"},
    {"F4 F5 F8", "texture sampling, mip mapping, culling (reported only)"},
    {"F12", "screenshot, saved in Pictures/Velmora"},
    {"P / M", "pause, P again to go on / mute"},
    {"H / F1", "this help / the keys on the console"},
    {"T", "pass times (renderer), mode strip"},
    {"I", "render targets, one after another"},
    {"R", "play again, once every item is collected"},
    {"Esc", "quit"},
    {"Gamepad", "stick or d-pad turn, A jump, right stick look, Start pause"},
};

const glm::vec4 panelColor(0.02f, 0.03f, 0.08f, 0.86f);
const glm::vec3 titleColor(1.0f, 0.92f, 0.55f);
const glm::vec3 keyColor(1.0f, 0.86f, 0.2f);
const glm::vec3 actionColor(0.95f, 0.95f, 0.95f);
constexpr float linePixels = 17.0f;
constexpr float rowGap = 3.0f;
constexpr float textScale = 0.32f;
constexpr float keyColumn = 112.0f;  // from the panel's text margin to the actions

// An action's words in lines no wider than width.
std::vector<std::string> wrapped(const std::string& action, float width)
{
    // Starts with one empty line, so an action with no words still gives a row one line of height.
    std::vector<std::string> lines(1);
    std::string word;
    std::istringstream words(action);
    while (words >> word) {
        const std::string longer = lines.back().empty() ? word : lines.back() + " " + word;
        // The first word of a line is always placed, even when wider than width, so a long word
        // overflows rather than being split or looping.
        if (!lines.back().empty() && textWidth(longer, textScale) > width)
            lines.push_back(word);
        else
            lines.back() = longer;
    }
    return lines;
}

} // namespace

void handleHelpOverlayKey()
{
    // The latch lets a held H flip the overlay once, not once per frame.
    if (pressedOnce(helpOverlayKeyLatch, GLFW_KEY_H))
        helpOverlayOn = !helpOverlayOn;
}

// On the right, below the counts: the player, the guide's arrow at its feet and the start card
// stay in view while the keys are read.
void drawHelpOverlay()
{
    if (!helpOverlayOn)
        return;
    const float margin = 14.0f;
    // With the constants shown: 398 - 2 * 14 - 112 = 258 pixels for the action column.
    const float actionWidth = helpPanelWidth - 2.0f * margin - keyColumn;
    std::vector<std::vector<std::string>> actions;
    // Margins plus 30 pixels for the title; each row then adds 17 pixels per wrapped line plus the
    // 3-pixel gap, so a two-line row adds 37.
    float height = 2.0f * margin + 30.0f;
    for (const HelpRow& row : helpRows) {
        actions.push_back(wrapped(row.action, actionWidth));
        height += linePixels * static_cast<float>(actions.back().size()) + rowGap;
    }
    // The top is fixed and the panel grows downward, so the bottom follows from the measured
    // height.
    const float bottom = helpPanelTop - height;
    drawScreenPanel(helpPanelLeft, bottom, helpPanelWidth, height, panelColor);
    const float x = helpPanelLeft + margin;
    float y = helpPanelTop - margin - 18.0f;
    textRenderer.renderText("Keys  (H hides this)", x, y, 0.45f, titleColor);
    y -= 12.0f;
    for (std::size_t r = 0; r < actions.size(); ++r) {
        // Each row steps down one line before drawing, so the first row's baseline sits 18 + 12 +
        // 17 pixels below the top margin.
        y -= linePixels;
        textRenderer.renderText(helpRows[r].keys, x, y, textScale, keyColor);
        for (std::size_t line = 0; line < actions[r].size(); ++line) {
            // Continuation lines step down; the first line shares the key label's baseline.
            if (line > 0)
                y -= linePixels;
            textRenderer.renderText(actions[r][line], x + keyColumn, y, textScale, actionColor);
        }
        // Matches the rowGap added to height, so the drawn text ends inside the panel.
        y -= rowGap;
    }
}
