// The font's glyphs rasterised by FreeType and packed into one two-channel image: the letter's
// coverage in the first channel, the stroked letter's (its ring) in the second. No OpenGL here:
// the renderer uploads the image.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "text/text_renderer.h"

// The ring of outlined text, in texels of the 48-pixel glyphs: 1.5 pixels at the counters' scale
// of one half. Every glyph's cell in the atlas has this margin and one texel more, so the ring
// fits and the filter never reads a neighbour.
constexpr int ringTexels = 3;
constexpr int cellMargin = ringTexels + 1;
constexpr int atlasWidth = 1024;
constexpr unsigned int glyphHeightPixels = 48;
// No glyph of a sound font is wider or taller than three times its pixel height; a font whose
// units make a glyph larger (a damaged units-per-em) would otherwise cost gigabytes of bitmaps.
// With this bound the 128 cells always fit an atlas of atlasWidth x maxAtlasRows.
constexpr int maxGlyphPixels = 3 * static_cast<int>(glyphHeightPixels);
constexpr int maxAtlasRows = 4096;

struct GlyphAtlas {
    std::vector<std::pair<char, Character>> glyphs;  // every glyph that loaded, by code
    int rows = 0;                                    // the image is atlasWidth x rows texels
    std::vector<unsigned char> image;                // two bytes a texel, top row first
};

// The glyphs of the ASCII codes from the font file at fontPath; each fault is one line on
// standard error naming the file.
GlyphAtlas buildGlyphAtlas(const std::string& fontPath);
// The same from a font already in memory; fontName names it in the lines.
GlyphAtlas buildGlyphAtlasFromBytes(const std::string& bytes, const std::string& fontName);
