// The text renderer with the shipped font: the glyph atlas, the quad of each character, the pen,
// codes without a glyph, the bindings it leaves, the picture it draws, and a font that is missing.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <iostream>
#include <vector>

#include "frame_pixels.h"
#include "gl_env.h"
#include "text/text_renderer.h"

namespace {

using Quad = std::array<glm::vec4, 6>;

const glm::vec3 black(0.0f);

void clearWindow()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Any pixel that is not the black the window was cleared to.
bool inked(glm::ivec3 pixel) { return pixel != glm::ivec3(0); }

// The renderer is loaded once from the game's font; each test draws with its own copy (copies
// share the GL objects), so entries a test plants or adds stay in that test.
class TextRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        shipped.init(1200.0f, 800.0f);
        initStderr = ::testing::internal::GetCapturedStderr();
        initStdout = ::testing::internal::GetCapturedStdout();
        alignmentAfterInit = currentInt(GL_UNPACK_ALIGNMENT);
    }

    void SetUp() override
    {
        renderer = shipped;
        while (glGetError() != GL_NO_ERROR) {}
    }

    void TearDown() override
    {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        if (HasFailure() && !picture.rgb.empty()) {
            const std::string path = scratchDirectory("text") + "/failed.ppm";
            saveImage(picture, path);
            std::cout << "picture saved to " << path << std::endl;
        }
    }

    // The six vertices of character `index` of the last text drawn, read back from the renderer's
    // buffer, where the quads of a draw lie one after another from its start.
    Quad lastQuad(size_t index = 0) const
    {
        Quad quad;
        glBindBuffer(GL_ARRAY_BUFFER, renderer.vbo);
        glGetBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(index * sizeof(quad)), sizeof(quad), quad.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return quad;
    }

    // Where the pen stands after text: a zero-sized probe glyph appended to it lands there.
    float penAfter(const std::string& text, float x, float scale)
    {
        constexpr char probe = 127;
        renderer.characters[probe] = Character{};
        renderer.renderText(text + probe, x, 50.0f, scale, black);
        return lastQuad(text.size())[0].x;
    }

    static TextRenderer shipped;
    static std::string initStdout;
    static std::string initStderr;
    static GLint alignmentAfterInit;
    TextRenderer renderer;
    GamePipelineState gameState;
    Image picture;
};

TextRenderer TextRendererTest::shipped;
std::string TextRendererTest::initStdout;
std::string TextRendererTest::initStderr;
GLint TextRendererTest::alignmentAfterInit = 0;

GLint textureLevelInt(GLuint texture, GLenum parameter)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, parameter, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

GLint textureInt(GLuint texture, GLenum parameter)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

TEST_F(TextRendererTest, ShippedFontGivesEveryAsciiCodeItsOwnCellInOneAtlas)
{
    EXPECT_EQ(initStdout, "") << "the font program should build cleanly";
    EXPECT_EQ(initStderr, "");
    ASSERT_EQ(renderer.characters.size(), 128u);
    EXPECT_EQ(renderer.characters.begin()->first, '\0');
    EXPECT_EQ(renderer.characters.rbegin()->first, '\x7f');
    EXPECT_EQ(alignmentAfterInit, 1) << "glyph rows are tightly packed bytes";

    // One texture: coverage in red, the ringed glyph's coverage in green, filtered, clamped.
    ASSERT_TRUE(glIsTexture(renderer.atlas));
    EXPECT_EQ(textureLevelInt(renderer.atlas, GL_TEXTURE_WIDTH), renderer.atlasSize.x);
    EXPECT_EQ(textureLevelInt(renderer.atlas, GL_TEXTURE_HEIGHT), renderer.atlasSize.y);
    EXPECT_EQ(textureLevelInt(renderer.atlas, GL_TEXTURE_RED_SIZE), 8);
    EXPECT_EQ(textureLevelInt(renderer.atlas, GL_TEXTURE_GREEN_SIZE), 8);
    EXPECT_EQ(textureInt(renderer.atlas, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(textureInt(renderer.atlas, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(textureInt(renderer.atlas, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureInt(renderer.atlas, GL_TEXTURE_MAG_FILTER), GL_LINEAR);

    // Every glyph's bitmap lies inside the atlas with a margin for its ring, and no two cells meet.
    constexpr int margin = 4;
    std::vector<PixelBox> cells;
    for (const auto& [code, ch] : renderer.characters) {
        SCOPED_TRACE(static_cast<int>(code));
        EXPECT_EQ(ch.textureId, renderer.atlas);
        const PixelBox cell{ch.atlasCorner.x - margin, ch.atlasCorner.y - margin,
                            ch.atlasCorner.x + ch.size.x + margin, ch.atlasCorner.y + ch.size.y + margin};
        EXPECT_GE(cell.x0, 0);
        EXPECT_GE(cell.y0, 0);
        EXPECT_LE(cell.x1, renderer.atlasSize.x);
        EXPECT_LE(cell.y1, renderer.atlasSize.y);
        if (ch.size.x == 0)
            continue;
        for (const PixelBox& other : cells)
            EXPECT_TRUE(cell.x1 <= other.x0 || other.x1 <= cell.x0 || cell.y1 <= other.y0 || other.y1 <= cell.y0)
                << "two glyphs share atlas texels";
        cells.push_back(cell);
    }

    // 48-pixel glyphs: a capital stands on the baseline and is most of that high; a space has
    // no bitmap but still moves the pen; a descender reaches below the baseline.
    const Character& capital = renderer.characters.at('H');
    EXPECT_EQ(capital.bearing.y, capital.size.y);
    EXPECT_GT(capital.size.y, 30);
    EXPECT_LT(capital.size.y, 48);
    const Character& space = renderer.characters.at(' ');
    EXPECT_EQ(space.size, glm::ivec2(0));
    EXPECT_GT(space.advance, 0u);
    const Character& g = renderer.characters.at('g');
    EXPECT_GT(g.size.y, g.bearing.y);
}

TEST_F(TextRendererTest, InitKeepsTheEntriesAlreadyThere)
{
    const Character marker{0, glm::ivec2(1, 2), glm::ivec2(3, 4), 5};
    renderer.characters['A'] = marker;
    const GLuint firstB = renderer.characters.at('B').textureId;
    ::testing::internal::CaptureStderr();
    renderer.init(1200.0f, 800.0f);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(renderer.characters.size(), 128u);
    const Character& a = renderer.characters.at('A');
    EXPECT_EQ(a.size, marker.size);
    EXPECT_EQ(a.bearing, marker.bearing);
    EXPECT_EQ(a.advance, marker.advance);
    EXPECT_EQ(renderer.characters.at('B').textureId, firstB);
}

TEST_F(TextRendererTest, QuadBufferAndProjectionAreReady)
{
    EXPECT_EQ(renderer.projection, glm::ortho(0.0f, 1200.0f, 0.0f, 800.0f));
    glm::mat4 uploaded(0.0f);
    glGetUniformfv(renderer.shader.id, glGetUniformLocation(renderer.shader.id, "projection"),
                   glm::value_ptr(uploaded));
    EXPECT_EQ(uploaded, renderer.projection);

    glBindBuffer(GL_ARRAY_BUFFER, renderer.vbo);
    EXPECT_EQ(currentInt(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(renderer.vbo));
    GLint size = 0;
    GLint usage = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_GE(size, 96) << "room for a quad at least";
    EXPECT_EQ(usage, GL_DYNAMIC_DRAW);

    glBindVertexArray(renderer.vao);
    auto attribute = [](GLenum parameter) {
        GLint value = 0;
        glGetVertexAttribiv(0, parameter, &value);
        return value;
    };
    EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
    EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_SIZE), 4);
    EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_FLOAT);
    EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_FALSE);
    EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_STRIDE), 16);
    EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), static_cast<GLint>(renderer.vbo));
    glBindVertexArray(0);
}

// Two triangles from the glyph's bearing and size, t = 0 at the top row of the bitmap.
Quad expectedQuad(const Character& ch, float x, float y, float scale)
{
    const float xpos = x + ch.bearing.x * scale;
    const float ypos = y - (ch.size.y - ch.bearing.y) * scale;
    const float w = ch.size.x * scale;
    const float h = ch.size.y * scale;
    return {glm::vec4(xpos, ypos + h, 0, 0), glm::vec4(xpos, ypos, 0, 1),
            glm::vec4(xpos + w, ypos, 1, 1), glm::vec4(xpos, ypos + h, 0, 0),
            glm::vec4(xpos + w, ypos, 1, 1), glm::vec4(xpos + w, ypos + h, 1, 0)};
}

TEST_F(TextRendererTest, QuadSitsOnTheBaselineByBearingAndSize)
{
    struct Case { char code; float x, y, scale; };
    const Case cases[] = {
        {'H', 10.0f, 20.0f, 1.0f},
        {'g', 200.0f, 100.0f, 2.0f},   // descender
        {'j', 300.5f, 400.0f, 0.5f},   // descender, and may start left of the pen
        {'.', 1100.0f, 700.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        renderer.renderText(std::string(1, c.code), c.x, c.y, c.scale, black);
        const Quad quad = lastQuad();
        const Quad expected = expectedQuad(renderer.characters.at(c.code), c.x, c.y, c.scale);
        for (int v = 0; v < 6; ++v) {
            SCOPED_TRACE(v);
            EXPECT_FLOAT_EQ(quad[v].x, expected[v].x);
            EXPECT_FLOAT_EQ(quad[v].y, expected[v].y);
            EXPECT_EQ(quad[v].z, expected[v].z);
            EXPECT_EQ(quad[v].w, expected[v].w);
        }
    }

    // The font's descenders hang below the baseline.
    renderer.renderText("g", 200.0f, 100.0f, 2.0f, black);
    EXPECT_LT(lastQuad()[1].y, 100.0f);

    // A glyph 10 rows high with 8 above the baseline, at y = 100 and scale 2: rows 96 to 116.
    renderer.characters['~'] = Character{0, glm::ivec2(6, 10), glm::ivec2(1, 8), 0};
    renderer.renderText("~", 50.0f, 100.0f, 2.0f, black);
    const Quad planted = lastQuad();
    EXPECT_FLOAT_EQ(planted[1].y, 96.0f);
    EXPECT_FLOAT_EQ(planted[0].y, 116.0f);
    EXPECT_FLOAT_EQ(planted[0].x, 52.0f);
    EXPECT_FLOAT_EQ(planted[2].x, 64.0f);
}

TEST_F(TextRendererTest, PenMovesByWholePixelsOfTheAdvanceTimesScale)
{
    // Advances in 1/64 pixel: the fraction is dropped before scaling.
    struct Case { unsigned int advance; float scale; float move; };
    const Case cases[] = {
        {1000, 0.5f, 7.5f},   // 1000 / 64 = 15.625 -> 15 whole pixels
        {1000, 1.0f, 15.0f},
        {1000, 2.0f, 30.0f},
        {63, 1.0f, 0.0f},
        {64 * 20, 0.5f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.advance << " at scale " << c.scale);
        renderer.characters['~'] = Character{0, glm::ivec2(0), glm::ivec2(0), c.advance};
        EXPECT_FLOAT_EQ(penAfter("~", 100.0f, c.scale), 100.0f + c.move);
        EXPECT_FLOAT_EQ(penAfter("~~~", 100.0f, c.scale), 100.0f + 3 * c.move);
    }

    // The shipped glyphs: half the scale, half the whole-pixel advance.
    for (const char* text : {"W", "i", "1", " ", "Framerate: "}) {
        SCOPED_TRACE(text);
        float whole = 0.0f;
        for (char c : std::string(text))
            whole += static_cast<float>(renderer.characters.at(c).advance >> 6);
        EXPECT_GT(whole, 0.0f);
        EXPECT_FLOAT_EQ(penAfter(text, 25.0f, 1.0f), 25.0f + whole);
        EXPECT_FLOAT_EQ(penAfter(text, 25.0f, 0.5f), 25.0f + whole / 2);
    }
}

TEST_F(TextRendererTest, CodesWithoutGlyphDrawNothingAndKeepThePen)
{
    const char unknown = static_cast<char>(200);
    ASSERT_EQ(renderer.characters.count(unknown), 0u);
    const float afterH = penAfter("H", 100.0f, 1.0f);
    EXPECT_FLOAT_EQ(penAfter(std::string("H") + unknown, 100.0f, 1.0f), afterH);
    EXPECT_FLOAT_EQ(penAfter(std::string("H") + unknown + unknown, 100.0f, 1.0f), afterH);

    // The zero entry left behind: no texture, no size, no advance.
    ASSERT_EQ(renderer.characters.count(unknown), 1u);
    const Character& zero = renderer.characters.at(unknown);
    EXPECT_EQ(zero.textureId, 0u);
    EXPECT_EQ(zero.size, glm::ivec2(0));
    EXPECT_EQ(zero.bearing, glm::ivec2(0));
    EXPECT_EQ(zero.advance, 0u);

    // Its quad collapses onto the pen, so nothing reaches the window.
    clearWindow();
    renderer.renderText(std::string(3, unknown) + "\xff", 300.0f, 300.0f, 2.0f, glm::vec3(1.0f));
    for (const glm::vec4& vertex : lastQuad())
        EXPECT_EQ(glm::vec2(vertex), glm::vec2(300.0f, 300.0f));
    picture = readWindow();
    EXPECT_EQ(countPixels(picture, {0, 0, 1200, 800}, inked), 0);
}

TEST_F(TextRendererTest, LeavesTheFontProgramAndUnitZeroWithNothingBound)
{
    // Empty text still sets up and tears down; neither draws anything but the text itself.
    for (const char* text : {"", "Hi"}) {
        SCOPED_TRACE(text);
        GLuint otherVao = 0;
        GLuint otherTexture = 0;
        glGenVertexArrays(1, &otherVao);
        glGenTextures(1, &otherTexture);
        glUseProgram(0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, otherTexture);
        glActiveTexture(GL_TEXTURE1);
        glBindVertexArray(otherVao);
        clearWindow();

        renderer.renderText(text, 100.0f, 100.0f, 1.0f, glm::vec3(0.25f, 0.5f, 0.75f));

        EXPECT_EQ(currentInt(GL_CURRENT_PROGRAM), static_cast<GLint>(renderer.shader.id));
        EXPECT_EQ(currentInt(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
        EXPECT_EQ(currentInt(GL_TEXTURE_BINDING_2D), 0);
        EXPECT_EQ(currentInt(GL_VERTEX_ARRAY_BINDING), 0);
        EXPECT_EQ(currentInt(GL_ARRAY_BUFFER_BINDING), 0);
        glm::vec3 colour(0.0f);
        glGetUniformfv(renderer.shader.id,
                       glGetUniformLocation(renderer.shader.id, "textColor"), &colour[0]);
        EXPECT_EQ(colour, glm::vec3(0.25f, 0.5f, 0.75f));
        EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "blending is the frame's to switch";
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

        picture = readWindow();
        const int ink = countPixels(picture, {0, 0, 1200, 800}, inked);
        if (*text == '\0')
            EXPECT_EQ(ink, 0);
        else
            EXPECT_EQ(ink, countPixels(picture, {95, 95, 150, 150}, inked)) << "ink strayed";

        glDeleteVertexArrays(1, &otherVao);
        glDeleteTextures(1, &otherTexture);
    }
}

// The ink of one glyph drawn large: where it stands, that it is upright and not mirrored, and
// that fully covered pixels take the text colour.
TEST_F(TextRendererTest, GlyphStandsUprightOnItsBaselineInTheTextColour)
{
    const float x = 100.0f;
    const float y = 100.0f;
    const float scale = 4.0f;
    const Character& l = renderer.characters.at('L');
    clearWindow();
    renderer.renderText("L", x, y, scale, glm::vec3(1.0f, 0.0f, 0.0f));
    picture = readWindow();

    PixelBox ink{1200, 800, 0, 0};
    for (int py = 0; py < 800; ++py)
        for (int px = 0; px < 1200; ++px)
            if (inked(picture.at(px, py)))
                ink = {std::min(ink.x0, px), std::min(ink.y0, py), std::max(ink.x1, px + 1),
                       std::max(ink.y1, py + 1)};
    ASSERT_LT(ink.x0, ink.x1) << "nothing was drawn";
    EXPECT_NEAR(ink.y0, y, 2.0) << "the foot of the L sits on the baseline";
    EXPECT_NEAR(ink.y1, y + l.size.y * scale, 2.0);
    EXPECT_NEAR(ink.x0, x + l.bearing.x * scale, 2.0);
    EXPECT_NEAR(ink.x1, x + (l.bearing.x + l.size.x) * scale, 2.0);

    // An L: the stem runs up the left side, the foot along the bottom to the right.
    const int third = (ink.y1 - ink.y0) / 3;
    const int half = (ink.x1 - ink.x0) / 2;
    const PixelTest red = near({255, 0, 0}, 8);
    EXPECT_GT(countPixels(picture, {ink.x0, ink.y0 + third, ink.x0 + half, ink.y1}, red), 100);
    EXPECT_EQ(countPixels(picture, {ink.x0 + half, ink.y0 + third, ink.x1, ink.y1}, inked), 0);
    EXPECT_GT(countPixels(picture, {ink.x0 + half, ink.y0, ink.x1, ink.y0 + third}, red), 100);
}

TEST_F(TextRendererTest, WithBlendingOffLettersKeepTheirShape)
{
    // F9 switches blending off: the empty texels of a glyph's box must still leave no mark.
    glDisable(GL_BLEND);
    clearWindow();
    renderer.renderText("L", 100.0f, 100.0f, 4.0f, glm::vec3(1.0f, 0.0f, 0.0f));
    picture = readWindow();
    glEnable(GL_BLEND);

    const Character& l = renderer.characters.at('L');
    const int x0 = 100 + l.bearing.x * 4;
    const int x1 = x0 + l.size.x * 4;
    const int y1 = 100 + l.size.y * 4;
    const int half = (x1 - x0) / 2;
    const int third = (y1 - 100) / 3;
    EXPECT_GT(countPixels(picture, {x0, 100, x1, y1}, inked), 100) << "the L is missing";
    EXPECT_EQ(countPixels(picture, {x0 + half + 2, 100 + third + 2, x1, y1}, inked), 0)
        << "the glyph's box shows as a solid block";
}

TEST(TextRendererFont, UnreadableFontIsReportedAndTextDrawsNothing)
{
    const std::string dir = scratchDirectory("fonts");
    writeFile(dir + "/not-a-font.ttf", "these bytes are no TrueType font");
    for (const std::string& path : {dir + "/missing.ttf", dir + "/not-a-font.ttf"}) {
        SCOPED_TRACE(path);
        GamePipelineState gameState;
        TextRenderer renderer;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        renderer.init(1200.0f, 800.0f, path);
        // A file that is there is not a font: the line says so; one that is not there, nothing more.
        const std::string said = ::testing::internal::GetCapturedStderr();
        const std::string named = "Error FreeType: Failed to load font\nFont file: " + path;
        if (path.find("missing") != std::string::npos)
            EXPECT_EQ(said, named + "\n");
        else
            EXPECT_EQ(said.rfind(named + " is ", 0), 0u) << said;
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(renderer.characters.empty());
        EXPECT_NE(renderer.vao, 0u);
        EXPECT_NE(renderer.vbo, 0u);

        clearWindow();
        renderer.renderText("Win!", 600.0f, 400.0f, 2.0f, glm::vec3(0.0f, 1.0f, 0.0f));
        const Image picture = readWindow();
        EXPECT_EQ(countPixels(picture, {0, 0, 1200, 800}, inked), 0);
        EXPECT_EQ(renderer.characters.size(), 4u) << "each code drawn is now a zero entry";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

} // namespace
