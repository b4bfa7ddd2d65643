// Outlined text: the text renderer's letters over a ring of the contrasting colour, in one pass.
#include "text/outlined_text.h"

#include "text/text_renderer.h"

namespace {

constexpr float darkTextLuminance = 0.35f;

} // namespace

glm::vec3 outlineColorFor(const glm::vec3& color)
{
    // Rec. 709 luma weights: pure red gives 0.2126, under the threshold, so it gets the light
    // ring, while pure green gives 0.7152 and gets the dark one.
    const float luminance = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    return luminance < darkTextLuminance ? glm::vec3(0.95f) : glm::vec3(0.02f);
}

void renderOutlinedText(const std::string& text, float x, float y, float scale, const glm::vec3& color)
{
    textRenderer.renderOutlinedText(text, x, y, scale, color, outlineColorFor(color));
}

float textWidth(const std::string& text, float scale)
{
    float width = 0.0f;
    for (char c : text) {
        // Uses find, not operator[], so measuring never inserts an entry; a code without a glyph
        // adds no width, just as appendText's zero entry leaves the pen still.
        const auto glyph = textRenderer.characters.find(c);
        if (glyph != textRenderer.characters.end())
            width += static_cast<float>(glyph->second.advance >> 6) * scale;
    }
    return width;
}
