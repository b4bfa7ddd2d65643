// PNG encoding by Debian's stb_image_write, compiled into one source of ours and kept private
// there, as the game's image decoder is: no library loaded beside the game can replace it.
#pragma once

#include <vector>

// The PNG file of an RGB picture, rows top to bottom, tightly packed; empty when out of memory.
// Safe to call from any thread.
std::vector<unsigned char> encodePng(const unsigned char* rgb, int width, int height);
