// The game's image decoders: JPEG by libjpeg-turbo, every other format by Debian's maintained
// stb_image, compiled here with every function static. SOIL and libdraco export older stbi_*
// functions of the same names; being static, ours cannot be bound to theirs, whatever order
// the libraries are loaded in.
#include "assets/image_file.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <csetjmp>
#include <cstdio>

#include "assets/data_file.h"

#include <jpeglib.h>
#include <zlib.h>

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

// Reads a little-endian or big-endian unsigned field of the header, 0 past the end.
unsigned long long field(const std::string& bytes, std::size_t at, int size, bool bigEndian)
{
    if (at + static_cast<std::size_t>(size) > bytes.size())
        return 0;
    unsigned long long value = 0;
    for (int i = 0; i < size; ++i) {
        const unsigned long long byte = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        value |= byte << (8 * (bigEndian ? size - 1 - i : i));
    }
    return value;
}

// The most pixels a file of this length can describe, for the formats that store pixels
// uncompressed or run-length coded; -1 for the others (their pixels are bounded by the budget).
long long pixelsTheFileCanHold(const std::string& bytes)
{
    const long long length = static_cast<long long>(bytes.size());
    if (bytes.compare(0, 2, "BM") == 0) {
        // Uncompressed rows (stb_image reads no run-length BMP): at least bpp / 8 bytes a pixel.
        const unsigned long long bitsPerPixel = field(bytes, 28, 2, false);
        return bitsPerPixel == 0 ? -1 : length * 8 / static_cast<long long>(bitsPerPixel);
    }
    if (bytes.compare(0, 4, "8BPS") == 0) {
        // A channel plane a pixel raw; a 2-byte run codes at most 128 bytes of it.
        const unsigned long long channels = field(bytes, 12, 2, true);
        return channels == 0 ? -1 : length * 64 / static_cast<long long>(channels);
    }
    if (bytes.size() >= 2 && bytes[0] == 'P' && (bytes[1] == '5' || bytes[1] == '6')) {
        // One sample a pixel (grey) or three (RGB), of one byte or, past a largest value of 255, two.
        const int sampleBytes = stbi_is_16_bit_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                           static_cast<int>(bytes.size())) ? 2 : 1;
        return length / ((bytes[1] == '6' ? 3 : 1) * sampleBytes);
    }
    // TGA has no signature; stb_image reads it by its image type (byte 2).
    const unsigned long long tgaType = field(bytes, 2, 1, false);
    if (bytes.size() >= 18 && (tgaType == 1 || tgaType == 2 || tgaType == 3))
        return length;  // at least one byte a pixel
    if (bytes.size() >= 18 && (tgaType == 9 || tgaType == 10 || tgaType == 11))
        return length * 128;  // a run packet of two or more bytes repeats one pixel 128 times at most
    return -1;
}

SizeVerdict judgeSize(const std::string& bytes, int width, int height, int maxDimension)
{
    if (width > maxDimension || height > maxDimension)
        return SizeVerdict::overGpu;
    const long long pixels = static_cast<long long>(width) * height;
    const long long canHold = pixelsTheFileCanHold(bytes);
    if (canHold >= 0 && pixels > canHold)
        return SizeVerdict::beyondFile;
    if (pixels > imagePixelBudget)
        return SizeVerdict::overBudget;
    return SizeVerdict::fits;
}

// No pixels; the size is kept so the caller can say how far over the limit the image is.
DecodedImage refusedSize(SizeVerdict verdict, int width, int height, std::size_t fileBytes)
{
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.size = verdict;
    image.fileBytes = static_cast<long long>(fileBytes);
    return image;
}

// This stb_image reads a PNM header's numbers into an int without a bound: a number past the
// int's range overflows it. Every number of the header (width, height, largest value) must fit.
bool pnmHeaderNumbersFit(const std::string& bytes)
{
    if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '5' && bytes[1] != '6'))
        return true;  // not a PNM the decoder reads
    std::size_t at = 2;
    for (int number = 0; number < 3; ++number) {
        // Blanks and comments (from '#' to the end of the line) come before each number.
        while (at < bytes.size() && (std::isspace(static_cast<unsigned char>(bytes[at])) || bytes[at] == '#')) {
            if (bytes[at] == '#')
                while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r')
                    ++at;
            else
                ++at;
        }
        long long value = 0;
        while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') {
            value = value * 10 + (bytes[at] - '0');
            if (value > INT_MAX)
                return false;
            ++at;
        }
    }
    return true;
}

// This stb_image allocates a PNG's image data buffer only for a chunk that has bytes: a first
// image data chunk of none is copied to a null pointer. Such a file is refused.
bool pngFirstImageDataEmpty(const std::string& bytes)
{
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return false;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const unsigned long long length = field(bytes, at, 4, true);
        if (bytes.compare(at + 4, 4, "IDAT") == 0)
            return length == 0;
        at += 12 + static_cast<std::size_t>(std::min<unsigned long long>(length, bytes.size()));
    }
    return false;
}

// This stb_image takes a white matte out of every pixel of a PSD with four channels or more by
// dividing by its alpha, which overflows a byte for most partly transparent pixels (undefined
// behaviour, the colour lost). The game's textures are PNG and JPEG: such a PSD is refused.
bool psdWithAlpha(const std::string& bytes)
{
    return bytes.compare(0, 4, "8BPS") == 0 && field(bytes, 12, 2, true) >= 4;
}

// The bytes a PNG's filtered rows take, by its header: a filter byte and the packed samples of
// each row, for each of the seven passes of an interlaced image. 0 when there is no header.
unsigned long long pngRawBytes(const std::string& bytes)
{
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return 0;
    const unsigned long long width = field(bytes, 16, 4, true);
    const unsigned long long height = field(bytes, 20, 4, true);
    const unsigned long long depth = field(bytes, 24, 1, true);
    const unsigned long long colourType = field(bytes, 25, 1, true);
    const bool interlaced = field(bytes, 28, 1, true) != 0;
    const unsigned long long channels[] = {1, 0, 3, 1, 2, 0, 4};
    if (colourType > 6 || channels[colourType] == 0)
        return 0;
    const unsigned long long bitsPerPixel = channels[colourType] * depth;
    auto passBytes = [&](unsigned long long w, unsigned long long h) {
        return w == 0 || h == 0 ? 0 : h * (1 + (w * bitsPerPixel + 7) / 8);
    };
    if (!interlaced)
        return passBytes(width, height);
    // Adam7: each pass takes every nth column and row from an offset.
    const int start[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    const int step[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    unsigned long long total = 0;
    for (int p = 0; p < 7; ++p) {
        const unsigned long long w = width > static_cast<unsigned long long>(start[p][0])
                                         ? (width - start[p][0] + step[p][0] - 1) / step[p][0] : 0;
        const unsigned long long h = height > static_cast<unsigned long long>(start[p][1])
                                         ? (height - start[p][1] + step[p][1] - 1) / step[p][1] : 0;
        total += passBytes(w, h);
    }
    return total;
}

// Inflates the image data chunk by chunk into a small scratch buffer, counting, and stops as
// soon as it holds more than the header's rows: a file of two megabytes can otherwise inflate
// to gigabytes that the decoder would allocate. Data that does not inflate is the decoder's
// to refuse.
bool pngInflatesBeyondItsSize(const std::string& bytes)
{
    const unsigned long long raw = pngRawBytes(bytes);
    if (raw == 0)
        return false;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    unsigned char scratch[64 * 1024];
    unsigned long long inflated = 0;
    bool beyond = false;
    bool ended = false;
    for (std::size_t at = 8; !beyond && !ended && at + 12 <= bytes.size();) {
        const std::size_t length = static_cast<std::size_t>(field(bytes, at, 4, true));
        if (length > bytes.size() - at - 12)
            break;
        if (bytes.compare(at + 4, 4, "IDAT") == 0) {
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + at + 8));
            stream.avail_in = static_cast<uInt>(length);
            while (stream.avail_in > 0 && !beyond && !ended) {
                stream.next_out = scratch;
                stream.avail_out = sizeof(scratch);
                const int result = inflate(&stream, Z_NO_FLUSH);
                inflated += sizeof(scratch) - stream.avail_out;
                beyond = inflated > raw;
                ended = result != Z_OK;
            }
        }
        at += length + 12;
    }
    inflateEnd(&stream);
    return beyond;
}

// This stb_image mishandles 16-bit samples in two ways: it converts a 16-bit PNM's channels as
// if its samples were bytes, then reads twice the converted length back as samples, past the
// end of its own buffer; and it keeps a PNM's samples in the file's byte order, so their low
// byte would be taken for the top one. 16-bit images are decoded here in their own channels,
// brought to 8 bits by the top byte of each sample, then converted by the library's own
// conversion of 8-bit pixels. Pixels allocated as the library's, freed by stbi_image_free.
unsigned char* decodeSixteenBit(const std::string& bytes, int* width, int* height, int* channels, int wantedChannels)
{
    stbi_us* wide = stbi_load_16_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                             static_cast<int>(bytes.size()), width, height, channels, 0);
    if (wide == nullptr)
        return nullptr;
    // A PNM's samples are most significant byte first, as the file has them; the others' are
    // numbers in the machine's order.
    const bool fileOrder = bytes[0] == 'P';
    const std::size_t samples = static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height) *
                                static_cast<std::size_t>(*channels);
    auto* narrow = static_cast<unsigned char*>(STBI_MALLOC(samples));
    if (narrow != nullptr) {
        const auto* wideBytes = reinterpret_cast<const unsigned char*>(wide);
        for (std::size_t i = 0; i < samples; ++i)
            narrow[i] = fileOrder ? wideBytes[2 * i] : static_cast<unsigned char>(wide[i] >> 8);
    }
    stbi_image_free(wide);
    if (narrow == nullptr || wantedChannels == 0 || wantedChannels == *channels)
        return narrow;
    return stbi__convert_format(narrow, *channels, wantedChannels, static_cast<unsigned int>(*width),
                                static_cast<unsigned int>(*height));
}

// This stb_image decodes a JPEG with the tables of a slot the file never filled: its scans then
// read the decoder's uninitialised memory, and what they make of it (a bit count below zero and
// a shift past 32 bits, an overflowing product) depends on what that memory held. JPEG goes to
// libjpeg-turbo instead, which refuses an undefined table, as stb_image would see the file: any
// run of fill bytes, then the start marker.
bool startsAsJpeg(const std::string& bytes)
{
    std::size_t start = 0;
    while (start < bytes.size() && static_cast<unsigned char>(bytes[start]) == 0xFF)
        ++start;
    return start > 0 && start < bytes.size() && static_cast<unsigned char>(bytes[start]) == 0xD8;
}

// A progressive file may hold any number of scans, and the decoder passes over the whole image
// for each: a small file of many scans costs as many passes. Real files have about ten.
constexpr int mostJpegScans = 100;

// libjpeg-turbo's errors come back here by a jump instead of ending the game; it prints nothing,
// and a warning (data it would patch over: corrupt, cut short) refuses the image as well.
struct JpegErrors {
    jpeg_error_mgr manager;  // first: the library hands back a pointer to it
    std::jmp_buf back;
};

[[noreturn]] void jpegFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1);
}

void jpegSaysNothing(j_common_ptr) {}

void jpegScanLimit(j_common_ptr info)
{
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > mostJpegScans)
        jpegFailed(info);
}

// A JPEG as read: its size, its channels as stb_image reports them (1 for grey, 3 for the rest),
// and with pixels those in `decodedChannels` (CMYK: 4, to be brought to RGB).
struct JpegImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    int decodedChannels = 0;
    unsigned char* pixels = nullptr;  // the library's memory, freed by stbi_image_free
};

// Reads a JPEG's header, and with `decode` its image too, in the colours stb_image decodes it
// to: grey stays grey, colour asked for as one or two channels is its brightness alone, colour
// is RGB, CMYK and YCCK are CMYK. False on any error or warning, with nothing left allocated.
// Only plain values live in this frame: the error's jump skips no destructor.
bool readJpeg(const std::string& bytes, bool decode, int wantedChannels, JpegImage* image)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    errors.manager.output_message = jpegSaysNothing;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = jpegScanLimit;
    unsigned char* volatile decoded = nullptr;
    if (setjmp(errors.back) != 0) {
        // As for the other formats, the header is its frame's size alone, read before anything
        // after it fails (a side past 65500, no scan): the decode then refuses what does fit.
        const bool sizeRead = !decode && info.image_width > 0 && info.image_height > 0;
        image->width = sizeRead ? static_cast<int>(info.image_width) : 0;
        image->height = sizeRead ? static_cast<int>(info.image_height) : 0;
        image->channels = info.num_components == 1 ? 1 : 3;
        jpeg_destroy_decompress(&info);
        STBI_FREE(decoded);
        return sizeRead;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const bool grey = info.num_components == 1;
    const bool fourColours = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    const bool brightnessAlone = grey || (info.jpeg_color_space == JCS_YCbCr && wantedChannels >= 1 && wantedChannels <= 2);
    info.out_color_space = brightnessAlone ? JCS_GRAYSCALE : fourColours ? JCS_CMYK : JCS_RGB;
    image->width = static_cast<int>(info.image_width);
    image->height = static_cast<int>(info.image_height);
    image->channels = grey ? 1 : 3;
    if (decode) {
        jpeg_start_decompress(&info);
        const std::size_t stride = static_cast<std::size_t>(info.output_width) * static_cast<std::size_t>(info.output_components);
        decoded = static_cast<unsigned char*>(STBI_MALLOC(stride * info.output_height));
        if (decoded == nullptr)
            jpegFailed(reinterpret_cast<j_common_ptr>(&info));
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = decoded + stride * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        image->width = static_cast<int>(info.output_width);
        image->height = static_cast<int>(info.output_height);
        image->decodedChannels = info.output_components;
    }
    if (errors.manager.num_warnings != 0)
        jpegFailed(reinterpret_cast<j_common_ptr>(&info));
    jpeg_destroy_decompress(&info);
    image->pixels = decoded;
    return true;
}

// A JPEG's image in its own channels, converted to wantedChannels (1 to 4) by the library's
// own conversion; nullptr when it is refused. CMYK is brought to RGB as stb_image brings it:
// each colour multiplied by the black channel (both stored inverted).
unsigned char* decodeJpeg(const std::string& bytes, int* width, int* height, int* channels, int wantedChannels)
{
    JpegImage image;
    if (!readJpeg(bytes, true, wantedChannels, &image))
        return nullptr;
    *width = image.width;
    *height = image.height;
    *channels = image.channels;
    unsigned char* pixels = image.pixels;
    int have = image.decodedChannels;
    if (have == 4) {
        const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
        auto* rgb = static_cast<unsigned char*>(STBI_MALLOC(count * 3));
        if (rgb != nullptr) {
            for (std::size_t i = 0; i < count; ++i) {
                for (int c = 0; c < 3; ++c)
                    rgb[3 * i + static_cast<std::size_t>(c)] = stbi__blinn_8x8(pixels[4 * i + static_cast<std::size_t>(c)], pixels[4 * i + 3]);
            }
        }
        STBI_FREE(pixels);
        pixels = rgb;
        have = 3;
    }
    const int want = wantedChannels != 0 ? wantedChannels : image.channels;
    if (pixels == nullptr || want == have)
        return pixels;
    return stbi__convert_format(pixels, have, want, static_cast<unsigned int>(image.width),
                                static_cast<unsigned int>(image.height));
}

} // namespace

void DecodedPixelsDeleter::operator()(unsigned char* pixels) const { stbi_image_free(pixels); }

DecodedImage decodeImageFile(const std::string& path, int wantedChannels, int maxDimension, long long pixelsLeft)
{
    const DataFile file = readDataFile(path, maxImageFileBytes);
    if (!file.failure.empty()) {
        DecodedImage failed;
        if (file.opened)
            failed.fileProblem = file.failure;
        return failed;
    }
    return decodeImageBytes(file.bytes, wantedChannels, maxDimension, pixelsLeft);
}

DecodedImage decodeImageBytes(const std::string& bytes, int wantedChannels, int maxDimension, long long pixelsLeft)
{
    DecodedImage failed;
    if (bytes.empty() || !pnmHeaderNumbersFit(bytes) || pngFirstImageDataEmpty(bytes) || psdWithAlpha(bytes))
        return failed;
    const bool jpeg = startsAsJpeg(bytes);
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

    // The header alone decides whether the image is worth decoding: a crafted size must never
    // reach an allocation.
    int width = 0;
    int height = 0;
    int channels = 0;
    JpegImage header;
    const bool headerRead = jpeg ? readJpeg(bytes, false, wantedChannels, &header)
                                 : stbi_info_from_memory(data, length, &width, &height, &channels) != 0;
    if (jpeg) {
        width = header.width;
        height = header.height;
        channels = header.channels;
    }
    if (!headerRead || width <= 0 || height <= 0)
        return failed;
    SizeVerdict verdict = judgeSize(bytes, width, height, maxDimension);
    if (verdict == SizeVerdict::fits && static_cast<long long>(width) * height > pixelsLeft)
        verdict = SizeVerdict::overTotal;
    if (verdict == SizeVerdict::fits && pngInflatesBeyondItsSize(bytes))
        verdict = SizeVerdict::overflows;
    if (verdict != SizeVerdict::fits)
        return refusedSize(verdict, width, height, bytes.size());

    DecodedImage image;
    if (jpeg)
        image.pixels.reset(decodeJpeg(bytes, &image.width, &image.height, &channels, wantedChannels));
    else if (stbi_is_16_bit_from_memory(data, length))
        image.pixels.reset(decodeSixteenBit(bytes, &image.width, &image.height, &channels, wantedChannels));
    else
        image.pixels.reset(stbi_load_from_memory(data, length, &image.width, &image.height, &channels, wantedChannels));
    if (!image.pixels)
        return failed;
    // The body may disagree with the header the check above read.
    const SizeVerdict decoded = judgeSize(bytes, image.width, image.height, maxDimension);
    if (decoded != SizeVerdict::fits)
        return refusedSize(decoded, image.width, image.height, bytes.size());
    image.channels = wantedChannels != 0 ? wantedChannels : channels;
    return image;
}
