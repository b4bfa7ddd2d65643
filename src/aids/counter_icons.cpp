// The counter icons: flat shapes in the counts' colours, ringed in white like the numbers.
#include "aids/counter_icons.h"

#include "aids/flat_shapes.h"

namespace {

constexpr float iconPixels = 22.0f;
constexpr float edgePixels = 3.0f;
const glm::vec4 edgeColor(0.95f, 0.95f, 0.95f, 1.0f);
const glm::vec4 heartColor(1.0f, 0.0f, 0.0f, 1.0f);
const glm::vec4 diamondColor(0.0f, 0.0f, 1.0f, 1.0f);
// Left of the counts at (1100, 700) and (1100, 650), on the middle of their digits.
const glm::vec2 heartIconCentre(1080.0f, 708.0f);
const glm::vec2 diamondIconCentre(1080.0f, 658.0f);

void drawRinged(std::vector<glm::vec2> (*outline)(float), glm::vec2 centre, const glm::vec4& color)
{
    drawScreenPolygon(placed(outline(iconPixels + 2.0f * edgePixels), centre, 0.0f), edgeColor);
    drawScreenPolygon(placed(outline(iconPixels), centre, 0.0f), color);
}

} // namespace

void drawCounterIcons()
{
    drawRinged(heartOutline, heartIconCentre, heartColor);
    drawRinged(diamondOutline, diamondIconCentre, diamondColor);
}
