// Sound files, decoded by libsndfile and checked before anything is kept of them.
#pragma once

#include <AL/al.h>

#include <string>
#include <vector>

// A decoded sound, 16-bit samples interleaved by channel.
struct DecodedSound {
    int rate = 0;
    int channels = 0;
    std::vector<short> samples;
};

// The longest sound the game accepts: its longest is a few seconds, so a header claiming more
// is broken or hostile and is refused before any memory is taken for it.
constexpr double longestSoundSeconds = 30.0;

// Decodes the file into sound; returns "" or why the file is refused (it then leaves sound empty).
// Only a regular file within the size limit is read.
std::string decodeSoundFile(const std::string& path, DecodedSound& sound);
// The same for a file's bytes already in memory.
std::string decodeSoundBytes(const std::string& bytes, DecodedSound& sound);
// A new OpenAL buffer holding the file's sound; a refused file prints one line naming it and
// gives 0, which plays as silence. Needs a current OpenAL context.
ALuint loadSoundBuffer(const std::string& path);
