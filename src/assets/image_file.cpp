// The game's only image decoder: Debian's maintained stb_image, compiled here with every
// function static. SOIL and libdraco export older stbi_* functions of the same names; being
// static, ours cannot be bound to theirs, whatever order the libraries are loaded in.
#include "assets/image_file.h"

#include <fstream>
#include <limits>
#include <vector>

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

// The whole file, or nothing when it cannot be read or is too long for the decoder's int sizes.
std::vector<unsigned char> readWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return {};
    const std::streamoff length = file.tellg();
    if (length <= 0 || length > std::numeric_limits<int>::max())
        return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), length))
        return {};
    return bytes;
}

// This stb_image (2.27) trusts the code counts of a JPEG Huffman table: counts adding up to
// more than 256 codes write past the table, inside the decoder's own state where no memory
// checker sees it. Every table of every DHT segment is checked before the decoder sees the file.
bool jpegHuffmanTablesFit(const std::vector<unsigned char>& bytes)
{
    constexpr std::size_t maxCodes = 256;
    const std::size_t size = bytes.size();
    if (size < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return true;  // not a JPEG
    std::size_t pos = 2;
    while (pos + 4 <= size) {
        const unsigned char marker = bytes[pos + 1];
        // Entropy-coded data, stuffed zeros, fill bytes and restart markers carry no length.
        if (bytes[pos] != 0xFF || marker == 0xFF) {
            ++pos;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {
            pos += 2;
            continue;
        }
        const std::size_t segmentEnd = pos + 2 + ((std::size_t{bytes[pos + 2]} << 8) | bytes[pos + 3]);
        if (marker == 0xC4) {
            // One table: class and slot, sixteen code counts, then that many symbols.
            for (std::size_t table = pos + 4; table < segmentEnd && table + 17 <= size;) {
                std::size_t codes = 0;
                for (std::size_t i = 1; i <= 16; ++i)
                    codes += bytes[table + i];
                if (codes > maxCodes)
                    return false;
                table += 17 + codes;
            }
        }
        pos = segmentEnd;
    }
    return true;
}

} // namespace

void DecodedPixelsDeleter::operator()(unsigned char* pixels) const { stbi_image_free(pixels); }

DecodedImage decodeImageFile(const std::string& path, int wantedChannels, int maxDimension)
{
    const std::vector<unsigned char> bytes = readWholeFile(path);
    if (bytes.empty() || !jpegHuffmanTablesFit(bytes))
        return {};
    const int length = static_cast<int>(bytes.size());

    // The header alone decides whether the image is worth decoding: a crafted size must never
    // reach an allocation.
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) || width <= 0 || height <= 0)
        return {};
    if (!fitsLimit(width, height, maxDimension))
        return tooLarge(width, height);

    DecodedImage image;
    image.pixels.reset(
        stbi_load_from_memory(bytes.data(), length, &image.width, &image.height, &channels, wantedChannels));
    if (!image.pixels)
        return {};
    // The body may disagree with the header the check above read.
    if (!fitsLimit(image.width, image.height, maxDimension))
        return tooLarge(image.width, image.height);
    image.channels = wantedChannels != 0 ? wantedChannels : channels;
    return image;
}
