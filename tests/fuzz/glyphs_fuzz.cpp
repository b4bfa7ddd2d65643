// Fonts as the text renderer rasterises them: any bytes give glyphs within the bound and an
// atlas within its rows, or no glyphs, and never read or write outside memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "text/glyph_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const GlyphAtlas atlas = buildGlyphAtlasFromBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    if (atlas.rows > maxAtlasRows || atlas.image.size() != static_cast<std::size_t>(atlasWidth) * atlas.rows * 2)
        __builtin_trap();
    for (const auto& glyph : atlas.glyphs)
        if (glyph.second.size.x > maxGlyphPixels || glyph.second.size.y > maxGlyphPixels)
            __builtin_trap();
    return 0;
}
