// Rasterising the font: FreeType's bitmaps, whatever their pixel mode, turned into coverage bytes
// and packed into shelves of one atlas image, every glyph within a bound however the font scales.
#include "text/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>

#include "assets/data_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

namespace {

constexpr unsigned int glyphCount = 128;  // the ASCII codes 0..127
constexpr std::size_t maxFontFileBytes = 32 * mebibyte;

// A glyph's bitmap copied out of FreeType, with where it stands relative to the pen.
struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    std::vector<unsigned char> pixels;  // one coverage byte a pixel, 0 to 255
};

// FreeType hands out 1-bit rows (bitmap fonts, eight pixels a byte), 2- and 4-bit grey, 8-bit
// grey and colour; each is converted to one byte a pixel and its levels stretched to 0..255.
GlyphBitmap copyBitmap(FT_Library ft, const FT_Bitmap& bitmap, int left, int top)
{
    GlyphBitmap copy{0, 0, left, top, {}};
    // A damaged bitmap font can give a glyph a size and no pixels at all: nothing to convert.
    if (bitmap.buffer == nullptr || bitmap.width == 0 || bitmap.rows == 0)
        return copy;
    FT_Bitmap grey;
    FT_Bitmap_Init(&grey);
    if (FT_Bitmap_Convert(ft, &bitmap, &grey, 1) == 0 && grey.pixel_mode == FT_PIXEL_MODE_GRAY) {
        copy.width = static_cast<int>(grey.width);
        copy.rows = static_cast<int>(grey.rows);
        copy.pixels.resize(static_cast<std::size_t>(copy.width) * copy.rows);
        const int brightest = grey.num_grays > 1 ? grey.num_grays - 1 : 1;
        for (int row = 0; row < copy.rows; ++row) {
            const unsigned char* from = grey.buffer + static_cast<std::ptrdiff_t>(row) * grey.pitch;
            for (int col = 0; col < copy.width; ++col)
                copy.pixels[static_cast<std::size_t>(row) * copy.width + col] =
                    static_cast<unsigned char>(std::min(255, from[col] * 255 / brightest));
        }
    }
    FT_Bitmap_Done(ft, &grey);
    return copy;
}

// The glyph grown by the stroker's radius on every side: the letter and its ring together.
GlyphBitmap strokedGlyph(FT_Library ft, FT_Face face, FT_Stroker stroker)
{
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph))
        return {};
    GlyphBitmap result;
    if (!FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) &&
        !FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) {
        const auto bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        result = copyBitmap(ft, bitmapGlyph->bitmap, bitmapGlyph->left, bitmapGlyph->top);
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

bool allGlyphsEmpty(const std::vector<LoadedGlyph>& glyphs)
{
    for (const LoadedGlyph& g : glyphs) {
        if (g.character.size.x > 0 && g.character.size.y > 0)
            return false;
    }
    return true;
}

// The loaded glyph's outline or bitmap reaches past the bound (in whole pixels). The metrics
// are the outline's before any transform; a transformed outline is measured by its own box,
// rounded out to the pixels its bitmap will cover.
bool glyphTooLarge(const FT_GlyphSlot slot, bool transformed)
{
    const FT_Pos bound = static_cast<FT_Pos>(maxGlyphPixels) * 64;
    FT_Pos width = slot->metrics.width;
    FT_Pos height = slot->metrics.height;
    if (transformed && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        width = ((box.xMax + 63) & -64) - (box.xMin & -64);
        height = ((box.yMax + 63) & -64) - (box.yMin & -64);
    }
    return width > bound || height > bound || slot->advance.x > bound || slot->advance.x < 0;
}

// In a sound font the line, from ascender to descender, is a little more than one em high.
constexpr double lineHeightInEms = 1.15;

// A font whose units per em are damaged (16 where its outlines were drawn on 2048) scales every
// outline up as many times: most glyphs then come out past the bound and no text could be shown.
// Its outlines are shrunk back by a transform, found from its line height (which the damage
// leaves alone) or, without one, from its largest glyph. Returns the shrink, 1 for a sound font.
double shrinkForDamagedUnits(FT_Face face)
{
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return 1.0;
    int loaded = 0;
    int tooLarge = 0;
    FT_Pos largest = 0;
    for (unsigned int code = 0; code < glyphCount; ++code) {
        if (FT_Load_Char(face, code, FT_LOAD_NO_HINTING) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        ++loaded;
        tooLarge += glyphTooLarge(slot, false) ? 1 : 0;
        largest = std::max({largest, slot->metrics.width, slot->metrics.height, slot->advance.x});
    }
    if (tooLarge * 2 <= loaded || largest <= 0)
        return 1.0;
    const double lineEms = (static_cast<double>(face->ascender) - face->descender) / face->units_per_EM;
    if (lineEms > lineHeightInEms)
        return lineHeightInEms / lineEms;
    return static_cast<double>(glyphHeightPixels) * 64 / static_cast<double>(largest);
}

// A font of bitmaps only has no 48-pixel size: the strike nearest to it is used instead.
void chooseGlyphSize(FT_Face face)
{
    if (FT_Set_Pixel_Sizes(face, 0, glyphHeightPixels) == 0 || face->num_fixed_sizes <= 0)
        return;
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
        const int distance = std::abs(face->available_sizes[i].height - static_cast<int>(glyphHeightPixels));
        if (distance < std::abs(face->available_sizes[best].height - static_cast<int>(glyphHeightPixels)))
            best = i;
    }
    FT_Select_Size(face, best);
}

// Rasterises the glyphs and their rings from an open face.
std::vector<LoadedGlyph> rasteriseGlyphs(FT_Library ft, FT_Face face, const std::string& fontName)
{
    std::vector<LoadedGlyph> glyphs;
    chooseGlyphSize(face);
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(ft, &stroker);
    if (stroker)
        FT_Stroker_Set(stroker, ringTexels * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);

    // Hinting is meant for outlines at their own scale; shrunk ones are left as drawn.
    const double shrink = shrinkForDamagedUnits(face);
    const bool shrunk = shrink < 1.0;
    FT_Int32 load = FT_LOAD_DEFAULT;
    if (shrunk) {
        FT_Matrix matrix{static_cast<FT_Fixed>(shrink * 65536.0), 0, 0, static_cast<FT_Fixed>(shrink * 65536.0)};
        FT_Set_Transform(face, &matrix, nullptr);
        load = FT_LOAD_NO_HINTING;
        std::cerr << "Font file " << fontName << ": its units per em (" << face->units_per_EM << ") make its glyphs "
                  << std::lround(1.0 / shrink) << " times too large; they are drawn scaled down to the game's "
                  << glyphHeightPixels << "-pixel size" << std::endl;
    }

    int tooLarge = 0;
    for (unsigned int code = 0; code < glyphCount; ++code) {
        // Measured before anything is rendered: an oversized glyph must never reach a bitmap.
        if (FT_Load_Char(face, code, load) == 0 && glyphTooLarge(face->glyph, shrunk)) {
            ++tooLarge;
            continue;
        }
        LoadedGlyph g{static_cast<char>(code), {}, {}, {}};
        if (stroker && !FT_Load_Char(face, code, load | FT_LOAD_NO_BITMAP) &&
            face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            g.ring = strokedGlyph(ft, face, stroker);
        if (FT_Load_Char(face, code, load | FT_LOAD_RENDER)) {
            std::cerr << "Error FreeType: Failed to load Glyph" << std::endl;
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        g.fill = copyBitmap(ft, slot->bitmap, slot->bitmap_left, slot->bitmap_top);
        g.character.size = glm::ivec2(g.fill.width, g.fill.rows);
        g.character.bearing = glm::ivec2(slot->bitmap_left, slot->bitmap_top);
        g.character.advance = static_cast<unsigned int>(slot->advance.x);
        glyphs.push_back(std::move(g));
    }
    if (tooLarge > 0)
        std::cerr << "Font file " << fontName << ": " << tooLarge << " glyphs are larger than " << maxGlyphPixels
                  << " pixels at the game's " << glyphHeightPixels << "-pixel size (units per em "
                  << face->units_per_EM << "); they are left out" << std::endl;
    // A damaged font can open and still give nothing but empty bitmaps: every text invisible.
    else if (allGlyphsEmpty(glyphs))
        std::cerr << "Font file " << fontName << ": every glyph came out empty; no text can be shown" << std::endl;
    FT_Stroker_Done(stroker);
    return glyphs;
}

// What follows "Font file: <name>" when FreeType could not open the face.
std::string faceProblem(FT_Error error, std::size_t fileBytes)
{
    if (fileBytes == 0)
        return " is empty";
    if (error == FT_Err_Unknown_File_Format)
        return " is in no font format FreeType knows";
    return " is not a font or is damaged (FreeType error " + std::to_string(error) + ")";
}

// Opens the face with openFace, then rasterises. Without a library or a face there is nothing
// to rasterise: the renderer then has no glyphs and draws every character as nothing.
GlyphAtlas buildAtlas(const std::string& fontName, const std::function<std::string(FT_Library, FT_Face*)>& openFace)
{
    GlyphAtlas atlas;
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft)) {
        std::cerr << "Error FreeType: Could not init FreeType library" << std::endl;
        return atlas;
    }
    FT_Face face = nullptr;
    const std::string problem = openFace(ft, &face);
    if (face == nullptr) {
        std::cerr << "Error FreeType: Failed to load font" << std::endl;
        std::cerr << "Font file: " << fontName << problem << std::endl;
        FT_Done_FreeType(ft);
        return atlas;
    }
    std::vector<LoadedGlyph> glyphs = rasteriseGlyphs(ft, face, fontName);
    FT_Done_Face(face);
    FT_Done_FreeType(ft);
    if (glyphs.empty())
        return atlas;
    atlas.rows = std::min(packCells(glyphs), maxAtlasRows);
    atlas.image = atlasImage(glyphs, atlas.rows);
    for (const LoadedGlyph& g : glyphs)
        atlas.glyphs.emplace_back(g.code, g.character);
    return atlas;
}

} // namespace

GlyphAtlas buildGlyphAtlas(const std::string& fontPath)
{
    // The font is read whole first: a device or a named pipe in its place would block or feed
    // FreeType forever, and the face is then opened from those bytes alone.
    const DataFile file = readDataFile(fontPath, maxFontFileBytes);
    return buildAtlas(fontPath, [&](FT_Library ft, FT_Face* face) -> std::string {
        if (!file.failure.empty())
            return file.opened ? " " + file.failure : "";
        const FT_Error error = FT_New_Memory_Face(ft, reinterpret_cast<const FT_Byte*>(file.bytes.data()),
                                                  static_cast<FT_Long>(file.bytes.size()), 0, face);
        if (error)
            *face = nullptr;
        return error ? faceProblem(error, file.bytes.size()) : "";
    });
}

GlyphAtlas buildGlyphAtlasFromBytes(const std::string& bytes, const std::string& fontName)
{
    return buildAtlas(fontName, [&](FT_Library ft, FT_Face* face) -> std::string {
        const FT_Error error = FT_New_Memory_Face(ft, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                                  static_cast<FT_Long>(bytes.size()), 0, face);
        if (error)
            *face = nullptr;
        return error ? faceProblem(error, bytes.size()) : "";
    });
}
