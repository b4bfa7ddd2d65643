// Outlined text: the text renderer's glyphs drawn eight times around the letters, then once on top.
#include "text/outlined_text.h"

#include "text/text_renderer.h"

namespace {

constexpr float outlinePixels = 1.5f;
constexpr float darkTextLuminance = 0.35f;

} // namespace

glm::vec3 outlineColorFor(const glm::vec3& color)
{
    const float luminance = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    return luminance < darkTextLuminance ? glm::vec3(0.95f) : glm::vec3(0.02f);
}

void renderOutlinedText(const std::string& text, float x, float y, float scale, const glm::vec3& color)
{
    // The outline's quads lie at the letters' depth: without the depth test the letters win.
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_DEPTH_TEST);
    const glm::vec3 outline = outlineColorFor(color);
    const float d = outlinePixels;
    const float offsets[8][2] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
    for (const auto& o : offsets)
        textRenderer.renderText(text, x + o[0], y + o[1], scale, outline);
    textRenderer.renderText(text, x, y, scale, color);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
}

float textWidth(const std::string& text, float scale)
{
    float width = 0.0f;
    for (char c : text) {
        const auto glyph = textRenderer.characters.find(c);
        if (glyph != textRenderer.characters.end())
            width += static_cast<float>(glyph->second.advance >> 6) * scale;
    }
    return width;
}
