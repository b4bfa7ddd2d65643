// Screen-space text: the font's glyphs rasterised once into one atlas, drawn as one quad each, a
// whole string (or a batch of strings) in one draw call from one buffer upload.
#include "text/text_renderer.h"

#include <algorithm>
#include <iostream>

#include "text/glyph_atlas.h"

#include <glm/gtc/matrix_transform.hpp>

TextRenderer textRenderer;

namespace {

constexpr const char* gameFontPath = "Persistence/Fonts/arial.ttf";
constexpr int floatsPerVertex = 4;         // x, y in pixels; s, t across the quad
constexpr int styleFloatsPerVertex = 11;   // atlas rectangle (4), colour and ring (4), ring colour (3)
constexpr int verticesPerQuad = 6;
constexpr GLsizeiptr quadBytes = sizeof(float) * floatsPerVertex * verticesPerQuad;
constexpr size_t firstCapacityQuads = 512;  // the heads-up text of a busy frame fits without growing

GLuint uploadAtlas(const std::vector<unsigned char>& image, glm::ivec2 size)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, size.x, size.y, 0, GL_RG, GL_UNSIGNED_BYTE, image.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

} // namespace

void TextRenderer::init(float width, float height)
{
    init(width, height, gameFontPath);
}

void TextRenderer::init(float width, float height, const std::string& fontPath)
{
    shader = Shader("Shader/FontShader.vert", "Shader/FontShader.frag");
    projection = glm::ortho(0.0f, width, 0.0f, height);
    shader.use();
    shader.setMat4("projection", projection);

    // Glyph rows are tightly packed bytes; the default alignment of 4 would shear them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GlyphAtlas glyphs = buildGlyphAtlas(fontPath);
    if (!glyphs.glyphs.empty()) {
        atlasSize = glm::ivec2(atlasWidth, glyphs.rows);
        atlas = uploadAtlas(glyphs.image, atlasSize);
    }
    for (auto& [code, character] : glyphs.glyphs) {
        character.textureId = atlas;
        characters.insert({code, character});
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(firstCapacityQuads) * quadBytes * 15 / 4, nullptr,
                 GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, floatsPerVertex, GL_FLOAT, GL_FALSE, floatsPerVertex * sizeof(float), nullptr);
    for (GLuint attribute = 1; attribute <= 3; ++attribute)
        glEnableVertexAttribArray(attribute);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void TextRenderer::renderText(std::string text, float x, float y, float scale, glm::vec3 color)
{
    appendText(text, x, y, scale, color, glm::vec3(0.0f), false);
}

void TextRenderer::renderOutlinedText(const std::string& text, float x, float y, float scale, glm::vec3 color,
                                      glm::vec3 outlineColor)
{
    appendText(text, x, y, scale, color, outlineColor, true);
}

void TextRenderer::beginBatch() { ++batchDepth_; }

void TextRenderer::endBatch()
{
    if (batchDepth_ > 0)
        --batchDepth_;
    if (batchDepth_ > 0)
        return;
    shader.use();
    shader.setVec3("textColor", glm::vec3(1.0f));
    flush();
}

void TextRenderer::discardBatch()
{
    corners_.clear();
    styles_.clear();
}

void TextRenderer::appendText(const std::string& text, float x, float y, float scale, glm::vec3 color,
                              glm::vec3 outlineColor, bool outlined)
{
    // Outside a batch the call's colour goes to textColor and tints plain vertices; in a batch
    // every vertex carries its own colour and textColor is set white when the batch is drawn.
    const bool batching = batchDepth_ > 0;
    if (!batching) {
        shader.use();
        shader.setVec3("textColor", color);
    }
    const glm::vec3 vertexColor = batching ? color : glm::vec3(1.0f);
    const glm::vec2 texel = 1.0f / glm::vec2(glm::max(atlasSize, glm::ivec2(1)));

    for (char c : text) {
        // A code without a glyph gets a zero entry: an empty quad that does not move the pen.
        const Character ch = characters[c];
        // An outlined letter's quad takes in the margin of its cell, where the ring lies.
        const float margin = outlined ? static_cast<float>(cellMargin) : 0.0f;
        if (outlined && ch.size.x == 0) {
            x += (ch.advance >> 6) * scale;
            continue;
        }
        const float xpos = x + (ch.bearing.x - margin) * scale;
        // The part of the glyph below the baseline (descenders) pulls the quad down.
        const float ypos = y - (ch.size.y - ch.bearing.y + margin) * scale;
        const float w = (ch.size.x + 2.0f * margin) * scale;
        const float h = (ch.size.y + 2.0f * margin) * scale;
        // t = 0 is the bitmap's top row, which FreeType delivers first.
        const float corners[verticesPerQuad][floatsPerVertex] = {
            {xpos, ypos + h, 0.0f, 0.0f},
            {xpos, ypos, 0.0f, 1.0f},
            {xpos + w, ypos, 1.0f, 1.0f},
            {xpos, ypos + h, 0.0f, 0.0f},
            {xpos + w, ypos, 1.0f, 1.0f},
            {xpos + w, ypos + h, 1.0f, 0.0f},
        };
        const glm::vec2 topLeft = (glm::vec2(ch.atlasCorner) - margin) * texel;
        const glm::vec2 bottomRight = (glm::vec2(ch.atlasCorner + ch.size) + margin) * texel;
        const float style[styleFloatsPerVertex] = {topLeft.x,     topLeft.y,     bottomRight.x,
                                                   bottomRight.y, vertexColor.r, vertexColor.g,
                                                   vertexColor.b, outlined ? 1.0f : 0.0f, outlineColor.r,
                                                   outlineColor.g, outlineColor.b};
        for (const auto& corner : corners) {
            corners_.insert(corners_.end(), corner, corner + floatsPerVertex);
            styles_.insert(styles_.end(), style, style + styleFloatsPerVertex);
        }
        // Whole pixels only: the shift drops the 1/64 fractions before scaling.
        x += (ch.advance >> 6) * scale;
    }
    if (!batching)
        flush();
}

// One upload of everything gathered (corners first, then the styles) and one draw: each letter
// over its own ring, and (by depth) over every other glyph's ring.
void TextRenderer::flush()
{
    // Glyph quads are always filled, whatever the wireframe setting (F3) asks of the scene.
    GLint polygonModes[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, polygonModes);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Letters write the nearest depth and rings one a hair behind, in front of anything the frame
    // drew; the frame's own depth settings come back afterwards.
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    GLint depthFunc = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    shader.use();
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    glBindTexture(GL_TEXTURE_2D, atlas);

    const GLsizei vertices = static_cast<GLsizei>(corners_.size() / floatsPerVertex);
    if (vertices > 0) {
        const GLsizeiptr cornerBytes = static_cast<GLsizeiptr>(corners_.size() * sizeof(float));
        corners_.insert(corners_.end(), styles_.begin(), styles_.end());
        const GLsizeiptr bytes = static_cast<GLsizeiptr>(corners_.size() * sizeof(float));
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // Fresh storage for every draw: writing into the storage the last draw still reads would
        // make the renderer finish that draw first, a stall for every string.
        GLint capacity = 0;
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &capacity);
        glBufferData(GL_ARRAY_BUFFER, std::max<GLsizeiptr>(capacity, bytes), nullptr, GL_DYNAMIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, corners_.data());
        const GLsizei stride = styleFloatsPerVertex * sizeof(float);
        auto styleAt = [cornerBytes](int floatOffset) {
            return reinterpret_cast<const void*>(cornerBytes + floatOffset * static_cast<GLsizeiptr>(sizeof(float)));
        };
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, styleAt(0));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, styleAt(4));
        glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, styleAt(8));
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDrawArrays(GL_TRIANGLES, 0, vertices);
    }
    corners_.clear();
    styles_.clear();

    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthMask(depthMask);
    glDepthFunc(static_cast<GLenum>(depthFunc));
    if (!depthTest)
        glDisable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonModes[0]));
}
