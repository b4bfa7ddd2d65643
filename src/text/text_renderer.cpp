// Screen-space text: the font's glyphs rasterised once into textures, drawn as one quad each.
#include "text/text_renderer.h"

#include <iostream>

#include "assets/data_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <glm/gtc/matrix_transform.hpp>

TextRenderer textRenderer;

namespace {

constexpr const char* gameFontPath = "Persistence/Fonts/arial.ttf";
constexpr FT_UInt glyphHeightPixels = 48;
constexpr unsigned int glyphCount = 128;   // the ASCII codes 0..127
constexpr int floatsPerVertex = 4;         // x, y in pixels; s, t
constexpr int verticesPerQuad = 6;
constexpr GLsizeiptr quadBytes = sizeof(float) * floatsPerVertex * verticesPerQuad;

// One single-channel texture holding the bitmap of the glyph just rendered into face's slot.
Character uploadGlyph(FT_Face face)
{
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, bitmap.width, bitmap.rows, 0, GL_RED, GL_UNSIGNED_BYTE,
                 bitmap.buffer);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    Character character;
    character.textureId = texture;
    character.size = glm::ivec2(bitmap.width, bitmap.rows);
    character.bearing = glm::ivec2(face->glyph->bitmap_left, face->glyph->bitmap_top);
    character.advance = static_cast<unsigned int>(face->glyph->advance.x);
    return character;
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

bool allGlyphsEmpty(const std::map<char, Character>& characters)
{
    for (const auto& entry : characters) {
        if (entry.second.size.x > 0 && entry.second.size.y > 0)
            return false;
    }
    return true;
}

// Without a library or a face there is nothing to rasterise and nothing to release:
// the renderer then has no glyphs and draws every character as nothing.
void loadGlyphs(std::map<char, Character>& characters, const std::string& fontPath)
{
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft)) {
        std::cerr << "Error FreeType: Could not init FreeType library" << std::endl;
        return;
    }
    FT_Face face = nullptr;
    // A device or a named pipe in the font's place would block or feed FreeType forever.
    const std::string notRegular = fontFileProblem(fontPath);
    if (!notRegular.empty() || FT_New_Face(ft, fontPath.c_str(), 0, &face)) {
        std::cerr << "Error FreeType: Failed to load font" << std::endl;
        std::cerr << "Font file: " << fontPath << notRegular << std::endl;
        FT_Done_FreeType(ft);
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, glyphHeightPixels);

    for (unsigned int code = 0; code < glyphCount; ++code) {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER)) {
            std::cerr << "Error FreeType: Failed to load Glyph" << std::endl;
            continue;
        }
        characters.insert({static_cast<char>(code), uploadGlyph(face)});
    }
    // A damaged font can open and still give nothing but empty bitmaps: every text invisible.
    if (allGlyphsEmpty(characters))
        std::cerr << "Font file " << fontPath << ": every glyph came out empty; no text can be shown" << std::endl;

    FT_Done_Face(face);
    FT_Done_FreeType(ft);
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
    loadGlyphs(characters, fontPath);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, quadBytes, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, floatsPerVertex, GL_FLOAT, GL_FALSE, floatsPerVertex * sizeof(float),
                          nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void TextRenderer::renderText(std::string text, float x, float y, float scale, glm::vec3 color)
{
    // Glyph quads are always filled, whatever the wireframe setting (F3) asks of the scene.
    GLint polygonModes[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, polygonModes);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    shader.use();
    shader.setVec3("textColor", color);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);

    for (char c : text) {
        // A code without a glyph gets a zero entry: an empty quad that does not move the pen.
        const Character ch = characters[c];
        const float xpos = x + ch.bearing.x * scale;
        // The part of the glyph below the baseline (descenders) pulls the quad down.
        const float ypos = y - (ch.size.y - ch.bearing.y) * scale;
        const float w = ch.size.x * scale;
        const float h = ch.size.y * scale;
        // t = 0 is the bitmap's top row, which FreeType delivers first.
        const float vertices[verticesPerQuad][floatsPerVertex] = {
            {xpos, ypos + h, 0.0f, 0.0f},
            {xpos, ypos, 0.0f, 1.0f},
            {xpos + w, ypos, 1.0f, 1.0f},
            {xpos, ypos + h, 0.0f, 0.0f},
            {xpos + w, ypos, 1.0f, 1.0f},
            {xpos + w, ypos + h, 1.0f, 0.0f},
        };
        glBindTexture(GL_TEXTURE_2D, ch.textureId);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDrawArrays(GL_TRIANGLES, 0, verticesPerQuad);
        // Whole pixels only: the shift drops the 1/64 fractions before scaling.
        x += (ch.advance >> 6) * scale;
    }

    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonModes[0]));
}
