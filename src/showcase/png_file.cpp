// The game's only image encoder: Debian's stb_image_write with every function static.
#include "showcase/png_file.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO  // the game writes the bytes itself, to report a failing disk
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"  // the formats the game does not write
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

void appendBytes(void* context, void* data, int size)
{
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* first = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

} // namespace

std::vector<unsigned char> encodePng(const unsigned char* rgb, int width, int height)
{
    // One filter for every row instead of trying all five on each, and a lighter search for
    // repeats: a third of the time, and no larger a file, on the game's pictures.
    stbi_write_force_png_filter = 4;  // Paeth
    stbi_write_png_compression_level = 4;
    std::vector<unsigned char> bytes;
    if (!stbi_write_png_to_func(appendBytes, &bytes, width, height, 3, rgb, width * 3))
        bytes.clear();
    return bytes;
}
