// The game's only image decoder: Debian's maintained stb_image, compiled here with every
// function static. SOIL and libdraco export older stbi_* functions of the same names; being
// static, ours cannot be bound to theirs, whatever order the libraries are loaded in.
#include "assets/image_file.h"

#include <cstdio>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
// Radiance HDR is left out: this version's reader loops forever on a run-length scanline cut
// short by the end of the file, and the game's textures are 8-bit colour anyway.
#define STBI_NO_HDR
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"  // the parts of the library the game does not call
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

// Closes the file when decoding ends, whichever way it ends.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool fitsLimit(int width, int height, int maxDimension) { return width <= maxDimension && height <= maxDimension; }

// No pixels; the size is kept so the caller can say how far over the limit the image is.
DecodedImage tooLarge(int width, int height)
{
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.tooLarge = true;
    return image;
}

} // namespace

void DecodedPixelsDeleter::operator()(unsigned char* pixels) const { stbi_image_free(pixels); }

DecodedImage decodeImageFile(const std::string& path, int wantedChannels, int maxDimension)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return {};

    // The header alone decides whether the image is worth decoding: a crafted size must never
    // reach an allocation.
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_file(file.get(), &width, &height, &channels) || width <= 0 || height <= 0)
        return {};
    if (!fitsLimit(width, height, maxDimension))
        return tooLarge(width, height);

    DecodedImage image;
    image.pixels.reset(stbi_load_from_file(file.get(), &image.width, &image.height, &channels, wantedChannels));
    if (!image.pixels)
        return {};
    // The body may disagree with the header the check above read.
    if (!fitsLimit(image.width, image.height, maxDimension))
        return tooLarge(image.width, image.height);
    image.channels = wantedChannels != 0 ? wantedChannels : channels;
    return image;
}
