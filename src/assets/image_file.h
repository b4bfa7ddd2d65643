// Image files decoded by the game's own copy of stb_image, compiled into one source and kept
// private there, so no library loaded beside the game can put an older decoder in its place.
#pragma once

#include <memory>
#include <string>

// Frees pixels that decodeImageFile handed out.
struct DecodedPixelsDeleter {
    void operator()(unsigned char* pixels) const;
};

// One decoded image: rows top to bottom, tightly packed, `channels` bytes a pixel. Without
// pixels the file could not be read or decoded, or, when `tooLarge` is set, its size (still
// in width and height) is beyond the limit.
struct DecodedImage {
    std::unique_ptr<unsigned char, DecodedPixelsDeleter> pixels;
    int width = 0;     // pixels
    int height = 0;    // pixels
    int channels = 0;  // the file's own count, or the count asked for
    bool tooLarge = false;
};

// Reads the header first and decodes only an image of 1 to maxDimension pixels on each side.
// wantedChannels 0 keeps the file's channels; 1 to 4 converts to that many.
DecodedImage decodeImageFile(const std::string& path, int wantedChannels, int maxDimension);
