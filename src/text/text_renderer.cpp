// Screen-space text: the font's glyphs rasterised once into one atlas, drawn as one quad each, a
// whole string (or a batch of strings) in one draw call from one buffer upload.
#include "text/text_renderer.h"

#include <algorithm>
#include <iostream>

#include "assets/data_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <glm/gtc/matrix_transform.hpp>

TextRenderer textRenderer;

namespace {

constexpr const char* gameFontPath = "Persistence/Fonts/arial.ttf";
constexpr FT_UInt glyphHeightPixels = 48;
constexpr unsigned int glyphCount = 128;   // the ASCII codes 0..127
constexpr int floatsPerVertex = 4;         // x, y in pixels; s, t across the quad
constexpr int styleFloatsPerVertex = 11;   // atlas rectangle (4), colour and ring (4), ring colour (3)
constexpr int verticesPerQuad = 6;
constexpr GLsizeiptr quadBytes = sizeof(float) * floatsPerVertex * verticesPerQuad;
constexpr size_t firstCapacityQuads = 512;  // the heads-up text of a busy frame fits without growing
// The ring of outlined text, in texels of the 48-pixel glyphs: 1.5 pixels at the counters' scale
// of one half. Every glyph's cell in the atlas has this margin and one texel more, so the ring
// fits and the filter never reads a neighbour.
constexpr int ringTexels = 3;
constexpr int cellMargin = ringTexels + 1;
constexpr int atlasWidth = 1024;

// A glyph's bitmap copied out of FreeType, with where it stands relative to the pen.
struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    std::vector<unsigned char> pixels;
};

GlyphBitmap copyBitmap(const FT_Bitmap& bitmap, int left, int top)
{
    GlyphBitmap copy{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), left, top, {}};
    copy.pixels.resize(static_cast<size_t>(copy.width) * copy.rows);
    for (int row = 0; row < copy.rows; ++row)
        std::copy_n(bitmap.buffer + row * bitmap.pitch, copy.width, copy.pixels.begin() + row * copy.width);
    return copy;
}

// The glyph grown by the stroker's radius on every side: the letter and its ring together.
GlyphBitmap strokedGlyph(FT_Face face, FT_Stroker stroker)
{
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph))
        return {};
    GlyphBitmap result;
    if (!FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) &&
        !FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) {
        const auto bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        result = copyBitmap(bitmapGlyph->bitmap, bitmapGlyph->left, bitmapGlyph->top);
    }
    FT_Done_Glyph(glyph);
    return result;
}

struct LoadedGlyph {
    char code;
    Character character;
    GlyphBitmap fill;
    GlyphBitmap ring;
};

// Shelves of cells, left to right and top to bottom, each cell the bitmap plus its margin.
int packCells(std::vector<LoadedGlyph>& glyphs)
{
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (LoadedGlyph& g : glyphs) {
        const int w = g.fill.width + 2 * cellMargin;
        const int h = g.fill.rows + 2 * cellMargin;
        if (x + w > atlasWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        g.character.atlasCorner = glm::ivec2(x + cellMargin, y + cellMargin);
        x += w;
        shelf = std::max(shelf, h);
    }
    return y + shelf;
}

// Red: the glyph's coverage; green: the stroked glyph's, placed so both share the pen.
std::vector<unsigned char> atlasImage(const std::vector<LoadedGlyph>& glyphs, int height)
{
    std::vector<unsigned char> image(static_cast<size_t>(atlasWidth) * height * 2, 0);
    auto put = [&](const GlyphBitmap& bitmap, int cornerX, int cornerY, int channel) {
        for (int row = 0; row < bitmap.rows; ++row)
            for (int col = 0; col < bitmap.width; ++col) {
                const int x = cornerX + col;
                const int y = cornerY + row;
                if (x >= 0 && x < atlasWidth && y >= 0 && y < height)
                    image[(static_cast<size_t>(y) * atlasWidth + x) * 2 + channel] =
                        bitmap.pixels[static_cast<size_t>(row) * bitmap.width + col];
            }
    };
    for (const LoadedGlyph& g : glyphs) {
        const glm::ivec2 corner = g.character.atlasCorner;
        put(g.fill, corner.x, corner.y, 0);
        put(g.ring, corner.x + g.ring.left - g.fill.left, corner.y + g.fill.top - g.ring.top, 1);
    }
    return image;
}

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

// Empty for a regular file or one that is not there (FreeType says so); otherwise why it is not
// read, to follow the file's name.
std::string fontFileProblem(const std::string& fontPath)
{
    const std::string problem = regularFileProblem(fontPath);
    if (problem.empty() || problem.rfind("cannot be opened", 0) == 0)
        return "";
    return " " + problem;
}

bool allGlyphsEmpty(const std::vector<LoadedGlyph>& glyphs)
{
    for (const LoadedGlyph& g : glyphs) {
        if (g.character.size.x > 0 && g.character.size.y > 0)
            return false;
    }
    return true;
}

// Rasterises the glyphs and their rings with FreeType. Without a library or a face there is
// nothing to rasterise and nothing to release: the renderer then has no glyphs and draws every
// character as nothing.
std::vector<LoadedGlyph> loadGlyphs(const std::string& fontPath)
{
    std::vector<LoadedGlyph> glyphs;
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft)) {
        std::cerr << "Error FreeType: Could not init FreeType library" << std::endl;
        return glyphs;
    }
    FT_Face face = nullptr;
    // A device or a named pipe in the font's place would block or feed FreeType forever.
    const std::string notRegular = fontFileProblem(fontPath);
    if (!notRegular.empty() || FT_New_Face(ft, fontPath.c_str(), 0, &face)) {
        std::cerr << "Error FreeType: Failed to load font" << std::endl;
        std::cerr << "Font file: " << fontPath << notRegular << std::endl;
        FT_Done_FreeType(ft);
        return glyphs;
    }
    FT_Set_Pixel_Sizes(face, 0, glyphHeightPixels);
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(ft, &stroker);
    FT_Stroker_Set(stroker, ringTexels * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);

    for (unsigned int code = 0; code < glyphCount; ++code) {
        LoadedGlyph g{static_cast<char>(code), {}, {}, {}};
        if (stroker && !FT_Load_Char(face, code, FT_LOAD_NO_BITMAP) && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            g.ring = strokedGlyph(face, stroker);
        if (FT_Load_Char(face, code, FT_LOAD_RENDER)) {
            std::cerr << "Error FreeType: Failed to load Glyph" << std::endl;
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        g.fill = copyBitmap(slot->bitmap, slot->bitmap_left, slot->bitmap_top);
        g.character.size = glm::ivec2(g.fill.width, g.fill.rows);
        g.character.bearing = glm::ivec2(slot->bitmap_left, slot->bitmap_top);
        g.character.advance = static_cast<unsigned int>(slot->advance.x);
        glyphs.push_back(std::move(g));
    }
    // A damaged font can open and still give nothing but empty bitmaps: every text invisible.
    if (allGlyphsEmpty(glyphs))
        std::cerr << "Font file " << fontPath << ": every glyph came out empty; no text can be shown" << std::endl;

    FT_Stroker_Done(stroker);
    FT_Done_Face(face);
    FT_Done_FreeType(ft);
    return glyphs;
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
    std::vector<LoadedGlyph> glyphs = loadGlyphs(fontPath);
    if (!glyphs.empty()) {
        atlasSize = glm::ivec2(atlasWidth, packCells(glyphs));
        atlas = uploadAtlas(atlasImage(glyphs, atlasSize.y), atlasSize);
    }
    for (LoadedGlyph& g : glyphs) {
        g.character.textureId = atlas;
        characters.insert({g.code, g.character});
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
