// Images of 16-bit samples as the texture loaders ask for them: in the file's own channels (the
// crate) and converted (RGB for the materials, and the other counts the decoder offers). Every
// sample comes out as its top byte, in the channels asked for, and nothing is read past the
// decoder's buffers (a 16-bit grey PNM converted to RGB once was).
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "assets/image_file.h"

namespace {

void putBigEndian(std::string& out, unsigned long value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

std::string samples16(const std::vector<unsigned int>& samples)
{
    std::string out;
    for (unsigned int sample : samples)
        putBigEndian(out, sample, 2);
    return out;
}

// P5 (grey) or P6 (RGB) with a largest value past 255: two bytes a sample.
std::string pnm16(const char* kind, int width, int height, const std::vector<unsigned int>& samples)
{
    return std::string(kind) + "\n" + std::to_string(width) + " " + std::to_string(height) + "\n65535\n" +
           samples16(samples);
}

std::string pngChunk(const std::string& kind, const std::string& data)
{
    std::string out;
    putBigEndian(out, data.size(), 4);
    const std::string body = kind + data;
    out += body;
    putBigEndian(out, crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())), 4);
    return out;
}

// One row of 16-bit samples, unfiltered, in a PNG of the given colour type.
std::string png16Row(int width, int colourType, const std::vector<unsigned int>& samples)
{
    std::string header;
    putBigEndian(header, static_cast<unsigned long>(width), 4);
    putBigEndian(header, 1, 4);
    header += std::string{16, static_cast<char>(colourType), 0, 0, 0};
    const std::string row = std::string(1, '\0') + samples16(samples);
    std::string packed(compressBound(static_cast<uLong>(row.size())), '\0');
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(row.data()),
             static_cast<uLong>(row.size()));
    packed.resize(packedSize);
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) + pngChunk("IDAT", packed) + pngChunk("IEND", "");
}

struct SixteenBitCase {
    const char* name;
    std::string bytes;
    int wantedChannels;
    int width;
    int height;
    int channels;
    std::vector<unsigned char> pixels;
};

TEST(ImageFile, SixteenBitSamplesDecodeToTheirTopByteInTheChannelsAskedFor)
{
    const std::string grey = pnm16("P5", 3, 2, {0x1234, 0xabcd, 0xffff, 0x0000, 0x8000, 0x7fff});
    const std::string rgb = pnm16("P6", 1, 2, {0x1000, 0x2000, 0x3000, 0xf000, 0xe000, 0xd000});
    const std::string greyAlpha = png16Row(2, 4, {0x1111, 0xffff, 0xeeee, 0x8000});
    const std::string rgba = png16Row(1, 6, {0x1000, 0x2000, 0x3000, 0x4000});
    // Grey to RGB repeats the grey; RGB to grey weighs the channels 77, 150 and 29 in 256.
    const SixteenBitCase cases[] = {
        {"grey PNM as is", grey, 0, 3, 2, 1, {0x12, 0xab, 0xff, 0x00, 0x80, 0x7f}},
        {"grey PNM as RGB", grey, 3, 3, 2, 3,
         {0x12, 0x12, 0x12, 0xab, 0xab, 0xab, 0xff, 0xff, 0xff, 0, 0, 0, 0x80, 0x80, 0x80, 0x7f, 0x7f, 0x7f}},
        {"grey PNM as RGBA", grey, 4, 3, 2, 4,
         {0x12, 0x12, 0x12, 255, 0xab, 0xab, 0xab, 255, 0xff, 0xff, 0xff, 255,
          0, 0, 0, 255, 0x80, 0x80, 0x80, 255, 0x7f, 0x7f, 0x7f, 255}},
        {"RGB PNM as is", rgb, 0, 1, 2, 3, {0x10, 0x20, 0x30, 0xf0, 0xe0, 0xd0}},
        {"RGB PNM as RGB", rgb, 3, 1, 2, 3, {0x10, 0x20, 0x30, 0xf0, 0xe0, 0xd0}},
        {"RGB PNM as grey", rgb, 1, 1, 2, 1, {29, 227}},
        {"grey and alpha PNG as is", greyAlpha, 0, 2, 1, 2, {0x11, 0xff, 0xee, 0x80}},
        {"grey and alpha PNG as RGB", greyAlpha, 3, 2, 1, 3, {0x11, 0x11, 0x11, 0xee, 0xee, 0xee}},
        {"RGBA PNG as RGB", rgba, 3, 1, 1, 3, {0x10, 0x20, 0x30}},
    };
    for (const SixteenBitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedImage image = decodeImageBytes(c.bytes, c.wantedChannels, 16384);
        ASSERT_TRUE(image.pixels) << "not decoded";
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.channels, c.channels);
        const std::vector<unsigned char> pixels(image.pixels.get(), image.pixels.get() + c.pixels.size());
        EXPECT_EQ(pixels, c.pixels);
    }
}

} // namespace
