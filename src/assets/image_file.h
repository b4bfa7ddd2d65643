// Image files decoded by libjpeg-turbo (JPEG) and by the game's own copy of stb_image (the
// others), compiled into one source and kept private there, so no library loaded beside the
// game can put an older decoder in its place.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

// Frees pixels that decodeImageFile handed out.
struct DecodedPixelsDeleter {
    void operator()(unsigned char* pixels) const;
};

// Why an image with a readable header was not decoded.
enum class SizeVerdict {
    fits,
    overGpu,     // a side longer than the GPU's limit
    overBudget,  // more pixels than the game's budget
    beyondFile,  // more pixels than an uncompressed file of this length can hold
    overflows,   // compressed data that inflates to more than the header's size holds
    overTotal,   // more pixels than the caller has left of its budget
};

// The most pixels the game decodes from one file: 4096 x 4096, a 64 MiB image at four
// channels. The game's textures are a fraction of that; a crafted header of 16384 x 16384
// would otherwise cost gigabytes of memory and many seconds of start-up.
constexpr long long imagePixelBudget = 4096LL * 4096LL;
// Files longer than this are not read at all: an uncompressed image within the budget fits.
constexpr std::size_t maxImageFileBytes = 80 * 1024 * 1024;

// One decoded image: rows top to bottom, tightly packed, `channels` bytes a pixel. Without
// pixels the file could not be read or decoded: `fileProblem` says why a file that exists
// was not read, and a `size` other than fits says that its header's size (still in width and
// height) was refused.
struct DecodedImage {
    std::unique_ptr<unsigned char, DecodedPixelsDeleter> pixels;
    int width = 0;     // pixels
    int height = 0;    // pixels
    int channels = 0;  // the file's own count, or the count asked for
    SizeVerdict size = SizeVerdict::fits;
    long long fileBytes = 0;  // the file's length, for the beyondFile message
    std::string fileProblem;
};

// Reads the header first and decodes only an image of 1 to maxDimension pixels on each side,
// within the pixel budget and within what the file can hold; a PNG's data is inflated once,
// bounded, to check it holds no more than its declared size before the decoder sees it.
// wantedChannels 0 keeps the file's channels; 1 to 4 converts to that many.
// pixelsLeft bounds the image's pixels further, for a caller with a budget of its own.
DecodedImage decodeImageFile(const std::string& path, int wantedChannels, int maxDimension,
                             long long pixelsLeft = imagePixelBudget);
// The same for a file's bytes already in memory.
DecodedImage decodeImageBytes(const std::string& bytes, int wantedChannels, int maxDimension,
                              long long pixelsLeft = imagePixelBudget);
