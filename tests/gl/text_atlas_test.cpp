// The glyph atlas draws the game's strings as one texture per glyph and one quad per draw did:
// a small renderer of that kind, kept here as the yardstick, draws the same strings, and the two
// pictures must agree but for a few edge pixels by a few levels. Outlined text keeps its letters
// and rings them in one pass.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "frame_pixels.h"
#include "gl_env.h"
#include "text/outlined_text.h"
#include "text/text_renderer.h"

namespace {

const char* const yardstickVertex = R"(#version 330 core
layout (location = 0) in vec4 vertex;
out vec2 TexCoords;
uniform mat4 projection;
void main()
{
    vec4 position = projection * vec4(vertex.xy, 0.0, 1.0);
    gl_Position = vec4(position.xy, -position.w, position.w);
    TexCoords = vertex.zw;
}
)";

const char* const yardstickFragment = R"(#version 330 core
in vec2 TexCoords;
out vec4 color;
uniform sampler2D text;
uniform vec3 textColor;
void main()
{
    float coverage = texture(text, TexCoords).r;
    if (coverage == 0.0)
        discard;
    color = vec4(textColor, coverage);
}
)";

GLuint compiledProgram()
{
    auto stage = [](GLenum kind, const char* source) {
        const GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        return s;
    };
    const GLuint program = glCreateProgram();
    const GLuint v = stage(GL_VERTEX_SHADER, yardstickVertex);
    const GLuint f = stage(GL_FRAGMENT_SHADER, yardstickFragment);
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    glDeleteShader(v);
    glDeleteShader(f);
    return program;
}

// One texture per glyph from FreeType, one 96-byte buffer update and one draw per character.
class GlyphPerTexture {
public:
    GlyphPerTexture()
    {
        program = compiledProgram();
        glUseProgram(program);
        const glm::mat4 projection = glm::ortho(0.0f, 1200.0f, 0.0f, 800.0f);
        glUniformMatrix4fv(glGetUniformLocation(program, "projection"), 1, GL_FALSE, glm::value_ptr(projection));
        FT_Library ft = nullptr;
        FT_Face face = nullptr;
        FT_Init_FreeType(&ft);
        FT_New_Face(ft, "Persistence/Fonts/arial.ttf", 0, &face);
        FT_Set_Pixel_Sizes(face, 0, 48);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (unsigned int c = 0; c < 128; ++c) {
            if (FT_Load_Char(face, c, FT_LOAD_RENDER))
                continue;
            Character ch;
            glGenTextures(1, &ch.textureId);
            glBindTexture(GL_TEXTURE_2D, ch.textureId);
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, bitmap.width, bitmap.rows, 0, GL_RED, GL_UNSIGNED_BYTE,
                         bitmap.buffer);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            ch.size = glm::ivec2(bitmap.width, bitmap.rows);
            ch.bearing = glm::ivec2(face->glyph->bitmap_left, face->glyph->bitmap_top);
            ch.advance = static_cast<unsigned int>(face->glyph->advance.x);
            glyphs[static_cast<char>(c)] = ch;
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        FT_Done_Face(face);
        FT_Done_FreeType(ft);
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, 96, nullptr, GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 16, nullptr);
        glBindVertexArray(0);
    }

    ~GlyphPerTexture()
    {
        for (auto& [c, ch] : glyphs)
            glDeleteTextures(1, &ch.textureId);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
    }

    void draw(const std::string& text, float x, float y, float scale, glm::vec3 color)
    {
        glUseProgram(program);
        glUniform3fv(glGetUniformLocation(program, "textColor"), 1, &color[0]);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao);
        for (char c : text) {
            const Character ch = glyphs[c];
            const float xpos = x + ch.bearing.x * scale;
            const float ypos = y - (ch.size.y - ch.bearing.y) * scale;
            const float w = ch.size.x * scale;
            const float h = ch.size.y * scale;
            const float vertices[6][4] = {{xpos, ypos + h, 0, 0}, {xpos, ypos, 0, 1},     {xpos + w, ypos, 1, 1},
                                          {xpos, ypos + h, 0, 0}, {xpos + w, ypos, 1, 1}, {xpos + w, ypos + h, 1, 0}};
            glBindTexture(GL_TEXTURE_2D, ch.textureId);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices);
            glDrawArrays(GL_TRIANGLES, 0, 6);
            x += (ch.advance >> 6) * scale;
        }
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

private:
    GLuint program = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    std::map<char, Character> glyphs;
};

void clearWindow()
{
    glClearColor(0.0f, 0.0f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

struct Sample {
    const char* text;
    float x, y, scale;
    glm::vec3 color;
};

// The game's own strings where and how it draws them, and the panel's smaller rows.
const Sample samples[] = {
    {"10", 1100.0f, 700.0f, 0.5f, {1.0f, 0.0f, 0.0f}},
    {"7", 1100.0f, 650.0f, 0.5f, {0.0f, 0.0f, 1.0f}},
    {"Framerate: 59.999996", 25.0f, 700.0f, 0.5f, {0.5f, 0.5f, 0.5f}},
    {"Win!", 600.0f, 400.0f, 2.0f, {0.0f, 1.0f, 0.0f}},
    {"Press 'Esc' to exit the game", 500.0f, 300.0f, 0.5f, {0.5f, 0.5f, 0.5f}},
    {"lit pass: 86.2 ms", 25.0f, 176.0f, 0.4f, {0.85f, 0.85f, 0.85f}},
};

class TextAtlas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (textRenderer.vao == 0)
            textRenderer.init(1200.0f, 800.0f);
    }

    GamePipelineState gameState;
};

TEST_F(TextAtlas, EveryGlyphLivesInOneTexture)
{
    std::set<GLuint> textures;
    for (const auto& [code, ch] : textRenderer.characters)
        textures.insert(ch.textureId);
    EXPECT_EQ(textures.size(), 1u) << "one atlas, bound once for any text";
    EXPECT_NE(*textures.begin(), 0u);
}

TEST_F(TextAtlas, StringsLookAsWithOneTexturePerGlyph)
{
    GlyphPerTexture yardstick;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.text);
        clearWindow();
        yardstick.draw(s.text, s.x, s.y, s.scale, s.color);
        const Image before = readWindow();
        clearWindow();
        textRenderer.renderText(s.text, s.x, s.y, s.scale, s.color);
        const Image after = readWindow();

        int glyphPixels = 0;
        int differing = 0;
        int largest = 0;
        const glm::ivec3 background = before.at(0, 0);
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1200; ++x) {
                const glm::ivec3 a = before.at(x, y);
                const glm::ivec3 b = after.at(x, y);
                if (a == background && b == background)
                    continue;
                ++glyphPixels;
                const glm::ivec3 d = glm::abs(a - b);
                const int difference = std::max(d.r, std::max(d.g, d.b));
                largest = std::max(largest, difference);
                differing += difference > 2 ? 1 : 0;
            }
        EXPECT_GT(glyphPixels, 50) << "nothing drawn";
        EXPECT_LE(differing, glyphPixels * 3 / 100) << "of " << glyphPixels << " glyph pixels";
        EXPECT_LE(largest, 24) << "largest difference in levels";
        if (::testing::Test::HasFailure()) {
            const std::string dir = scratchDirectory("text-atlas");
            saveImage(before, dir + "/before.ppm");
            saveImage(after, dir + "/after.ppm");
        }
    }
}

TEST_F(TextAtlas, OutlinedTextKeepsItsLettersInsideARing)
{
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.text);
        clearWindow();
        textRenderer.renderText(s.text, s.x, s.y, s.scale, s.color);
        const Image plain = readWindow();
        clearWindow();
        renderOutlinedText(s.text, s.x, s.y, s.scale, s.color);
        const Image outlined = readWindow();

        const glm::ivec3 background = plain.at(0, 0);
        const glm::ivec3 ring = glm::ivec3(glm::round(outlineColorFor(s.color) * 255.0f));
        const glm::ivec3 full = glm::ivec3(glm::round(s.color * 255.0f));
        int letterPixels = 0;
        int lettersKept = 0;
        int ringPixels = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1200; ++x) {
                const glm::ivec3 p = plain.at(x, y);
                const glm::ivec3 o = outlined.at(x, y);
                if (near(full, 2)(p)) {
                    ++letterPixels;
                    lettersKept += near(p, 6)(o) ? 1 : 0;  // the ring may show through a texel
                }
                // Outside the letters, at least halfway from the background to the ring's colour.
                const glm::ivec3 toRing = glm::abs(ring - background);
                const glm::ivec3 moved = glm::abs(o - background);
                const int far = std::max(toRing.r, std::max(toRing.g, toRing.b));
                ringPixels += p == background && std::max(moved.r, std::max(moved.g, moved.b)) * 2 >= far ? 1 : 0;
            }
        EXPECT_GT(letterPixels, 20);
        // Magnified, a letter's edge at its bitmap's border is filtered against the ring's empty
        // margin instead of repeating the border texel: a few pixels, no more.
        EXPECT_GE(lettersKept, letterPixels * 97 / 100) << "a ring covers a letter, of " << letterPixels;
        EXPECT_GT(ringPixels, letterPixels / 2) << "no ring around the letters";
        if (::testing::Test::HasFailure())
            saveImage(outlined, scratchDirectory(std::string("text-ring-") + std::to_string(&s - samples)) + "/outlined.ppm");
    }
}

// Outlined strings that touch in one batch (a string drawn right after another, tight letters):
// the ring of a glyph drawn later lies under the letters drawn before it, never over them.
TEST_F(TextAtlas, ALaterRingNeverCoversAnEarlierLetter)
{
    const glm::vec3 white(1.0f);
    // The second string starts inside the first one's last letter, so its first glyph's ring
    // lies over that letter's right side.
    const float secondX = 400.0f + textWidth("HIMW", 1.0f) - 12.0f;
    auto drawBoth = [&](bool first, bool second) {
        clearWindow();
        textRenderer.beginBatch();
        if (first)
            renderOutlinedText("HIMW", 400.0f, 400.0f, 1.0f, white);
        if (second)
            renderOutlinedText("HIMW", secondX, 400.0f, 1.0f, white);
        textRenderer.endBatch();
        return readWindow();
    };
    const Image firstAlone = drawBoth(true, false);
    const Image secondAlone = drawBoth(false, true);
    const Image both = drawBoth(true, true);
    const PixelTest letter = near(glm::ivec3(255), 2);
    const PixelTest ringOnly = near(glm::ivec3(glm::round(outlineColorFor(white) * 255.0f)), 2);
    int letterUnderRing = 0;
    int covered = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1200; ++x)
            if (letter(firstAlone.at(x, y)) && ringOnly(secondAlone.at(x, y))) {
                ++letterUnderRing;
                covered += letter(both.at(x, y)) ? 0 : 1;
            }
    ASSERT_GT(letterUnderRing, 20) << "the second string's ring must reach the first's letter";
    EXPECT_EQ(covered, 0) << "letter pixels under a later ring, of " << letterUnderRing;
}

} // namespace

// Glyph pixels of a picture: those that are not the clear colour.
int glyphPixelsOf(const Image& image)
{
    const glm::ivec3 background = image.at(0, 0);
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            count += image.at(x, y) != background ? 1 : 0;
    return count;
}

// A frame gathers all its text, its parts' own batches included, and draws it when the outermost
// batch ends; the letters land where each string drawn alone puts them.
TEST_F(TextAtlas, AFrameBatchDrawsAllItsTextOnceAtItsEnd)
{
    auto drawParts = [] {
        textRenderer.renderText("Collect the 10 hearts and 10 diamonds", 320.0f, 668.0f, 0.43f, {1.0f, 0.9f, 0.5f});
        textRenderer.beginBatch();  // the counters' own batch, inside the frame's
        textRenderer.renderOutlinedText("10", 1100.0f, 700.0f, 0.5f, {1.0f, 0.0f, 0.0f}, glm::vec3(0.95f));
        textRenderer.endBatch();
        textRenderer.renderText("W A S D  turn the planet", 320.0f, 628.0f, 0.4f, {0.8f, 0.9f, 1.0f});
    };
    clearWindow();
    drawParts();
    const Image alone = readWindow();

    clearWindow();
    textRenderer.beginBatch();
    drawParts();
    EXPECT_EQ(glyphPixelsOf(readWindow()), 0) << "text drawn before the frame's batch ended";
    textRenderer.endBatch();
    const Image batched = readWindow();
    const int glyphPixels = glyphPixelsOf(alone);
    ASSERT_GT(glyphPixels, 500);
    int differing = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1200; ++x) {
            const glm::ivec3 d = glm::abs(alone.at(x, y) - batched.at(x, y));
            differing += std::max(d.r, std::max(d.g, d.b)) > 2 ? 1 : 0;
        }
    EXPECT_LE(differing, glyphPixels * 3 / 100) << "of " << glyphPixels << " glyph pixels";

    // What a clear of the screen wipes (the win screen's) is not drawn afterwards.
    clearWindow();
    textRenderer.beginBatch();
    drawParts();
    textRenderer.discardBatch();
    textRenderer.endBatch();
    EXPECT_EQ(glyphPixelsOf(readWindow()), 0);
}
