// Fonts that are not the shipped TrueType file: a bitmap font's 1-bit rows, a font whose units
// blow every glyph up, and fonts that do not open. Each must give bounded glyphs or none, and
// one line that says what is wrong with the file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "text/glyph_atlas.h"

namespace {

// A 10 x 20 bitmap font with one glyph, '1', drawn as a pattern whose every row differs.
constexpr int bitmapWidth = 10;
constexpr int bitmapRows = 20;

bool patternInked(int row, int col) { return (row * 3 + col) % 4 == 0 || col == row % bitmapWidth; }

std::string bitmapFont()
{
    std::ostringstream bdf;
    bdf << "STARTFONT 2.1\nFONT -velmora-test-medium-r-normal--20-200-75-75-c-100-iso10646-1\n"
        << "SIZE 20 75 75\nFONTBOUNDINGBOX 10 20 0 -4\nSTARTPROPERTIES 4\nFONT_ASCENT 16\nFONT_DESCENT 4\n"
        << "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS 1\n"
        << "STARTCHAR one\nENCODING 49\nSWIDTH 500 0\nDWIDTH 10 0\nBBX 10 20 0 -4\nBITMAP\n";
    for (int row = 0; row < bitmapRows; ++row) {
        unsigned int bits = 0;
        for (int col = 0; col < bitmapWidth; ++col)
            if (patternInked(row, col))
                bits |= 0x8000u >> col;
        char hex[8];
        std::snprintf(hex, sizeof(hex), "%04X\n", bits);
        bdf << hex;
    }
    bdf << "ENDCHAR\nENDFONT\n";
    return bdf.str();
}

std::string shippedFont()
{
    std::ifstream in("Persistence/Fonts/arial.ttf", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

unsigned int bigEndian(const std::string& bytes, std::size_t at, int size)
{
    unsigned int value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

// The shipped font with a two-byte change: its 'head' table says 16 units per em.
std::string fontWithUnitsPerEm16()
{
    std::string font = shippedFont();
    const unsigned int tables = bigEndian(font, 4, 2);
    for (unsigned int t = 0; t < tables; ++t) {
        const std::size_t record = 12 + 16 * t;
        if (font.compare(record, 4, "head") == 0) {
            const std::size_t head = bigEndian(font, record + 8, 4);
            font[head + 18] = 0;
            font[head + 19] = 16;
        }
    }
    return font;
}

const Character* glyphFor(const GlyphAtlas& atlas, char code)
{
    for (const auto& [c, character] : atlas.glyphs)
        if (c == code)
            return &character;
    return nullptr;
}

struct FontCase {
    const char* name;
    std::string bytes;
    bool glyphs;              // some glyphs come out
    const char* lineContains;  // the line on standard error, or "" for none
};

TEST(GlyphAtlas, EveryFontGivesBoundedGlyphsOrNoneAndSaysWhatIsWrong)
{
    ASSERT_FALSE(shippedFont().empty()) << "run from the repository root";
    const FontCase cases[] = {
        {"shipped TrueType", shippedFont(), true, ""},
        {"bitmap font, 1 bit a pixel", bitmapFont(), true, ""},
        {"units per em 16", fontWithUnitsPerEm16(), true, "its units per em (16) make its glyphs"},
        {"empty file", "", false, "Font file: empty file is empty"},
        {"not a font", "these bytes are no font", false, "Error FreeType: Failed to load font\nFont file: not a font is"},
        {"TrueType cut short", shippedFont().substr(0, 600), false, "is not a font or is damaged"},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStderr();
        const GlyphAtlas atlas = buildGlyphAtlasFromBytes(c.bytes, c.name);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(!atlas.glyphs.empty(), c.glyphs);
        if (*c.lineContains != '\0')
            EXPECT_NE(said.find(c.lineContains), std::string::npos) << said;
        else
            EXPECT_EQ(said, "");
        EXPECT_LE(atlas.rows, maxAtlasRows);
        EXPECT_EQ(atlas.image.size(), static_cast<std::size_t>(atlasWidth) * atlas.rows * 2);
        for (const auto& [code, g] : atlas.glyphs) {
            EXPECT_LE(g.size.x, maxGlyphPixels) << int(code);
            EXPECT_LE(g.size.y, maxGlyphPixels) << int(code);
        }
    }
}

// Units per em of 16 on outlines drawn for 2048 make every glyph 128 times too large: shrunk
// back, the text reads as the sound font's does, every letter there, each near its own size.
TEST(GlyphAtlas, DamagedUnitsPerEmStillGiveEveryLetterNearItsSoundSize)
{
    const GlyphAtlas sound = buildGlyphAtlasFromBytes(shippedFont(), "shipped");
    ::testing::internal::CaptureStderr();
    const GlyphAtlas damaged = buildGlyphAtlasFromBytes(fontWithUnitsPerEm16(), "units per em 16");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("left out"), std::string::npos) << said;
    auto near = [](int got, int wanted) { return got >= wanted * 3 / 4 - 1 && got <= wanted * 5 / 4 + 1; };
    for (char code = '!'; code <= '~'; ++code) {
        SCOPED_TRACE(std::string("glyph ") + code);
        const Character* want = glyphFor(sound, code);
        const Character* got = glyphFor(damaged, code);
        ASSERT_NE(want, nullptr);
        ASSERT_NE(got, nullptr) << "left out";
        EXPECT_TRUE(near(got->size.x, want->size.x)) << got->size.x << " pixels wide, sound " << want->size.x;
        EXPECT_TRUE(near(got->size.y, want->size.y)) << got->size.y << " pixels high, sound " << want->size.y;
        EXPECT_TRUE(near(static_cast<int>(got->advance >> 6), static_cast<int>(want->advance >> 6)))
            << "advance " << (got->advance >> 6) << ", sound " << (want->advance >> 6);
    }
}

// A 1-bit row holds eight pixels a byte: read as one byte a pixel it would run past FreeType's
// bitmap and draw specks. Each pixel must come out as no coverage or full coverage, as drawn.
TEST(GlyphAtlas, BitmapFontGlyphIsCopiedPixelForPixel)
{
    const GlyphAtlas atlas = buildGlyphAtlasFromBytes(bitmapFont(), "bitmap font");
    const Character* one = glyphFor(atlas, '1');
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->size, glm::ivec2(bitmapWidth, bitmapRows));
    for (int row = 0; row < bitmapRows; ++row)
        for (int col = 0; col < bitmapWidth; ++col) {
            const std::size_t texel =
                static_cast<std::size_t>(one->atlasCorner.y + row) * atlasWidth + one->atlasCorner.x + col;
            EXPECT_EQ(atlas.image[texel * 2], patternInked(row, col) ? 255 : 0) << "row " << row << " col " << col;
        }
}

} // namespace
