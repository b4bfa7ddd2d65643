// Sound files: libsndfile reads every format it knows; the game refuses what it cannot play
// whole (a header that promises more than the file holds, odd channel counts or rates, a length
// beyond any of its sounds) and turns samples into 16 bits itself, so a NaN or a sample far out
// of range in a float file becomes silence or full scale instead of undefined behaviour.
#include "audio/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>

#include "assets/data_file.h"

namespace {

constexpr int lowestRate = 8000;
constexpr int highestRate = 192000;
constexpr int mostChannels = 2;
// The longest sound at the highest rate, two channels of 64-bit samples, and room for headers.
constexpr std::size_t maxSoundFileBytes = 100 * mebibyte;

// libsndfile reading from the bytes already in memory: the file is read (regular files only,
// within the size limit) before the decoder sees any of it.
struct MemoryFile {
    const std::string& bytes;
    sf_count_t position = 0;
};

sf_count_t memoryLength(void* file) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(file)->bytes.size()); }

sf_count_t memorySeek(sf_count_t offset, int whence, void* file)
{
    auto* m = static_cast<MemoryFile*>(file);
    const sf_count_t base = whence == SEEK_CUR ? m->position : whence == SEEK_END ? memoryLength(file) : 0;
    const sf_count_t to = base + offset;
    if (to < 0 || to > memoryLength(file))
        return -1;
    m->position = to;
    return to;
}

sf_count_t memoryRead(void* into, sf_count_t count, void* file)
{
    auto* m = static_cast<MemoryFile*>(file);
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, memoryLength(file) - m->position));
    std::memcpy(into, m->bytes.data() + m->position, static_cast<std::size_t>(n));
    m->position += n;
    return n;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t memoryTell(void* file) { return static_cast<MemoryFile*>(file)->position; }

std::uint32_t littleEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Whether the chunks inside one LIST chunk, walked as libsndfile walks them, hold one whose size
// reads as negative: libsndfile steps back by it onto the same chunk and never returns. Its walk:
// the markers INFO and adtl stand alone, a zero marker or data ends the list, every other marker
// has a size, padded to even as a 32-bit number, that is skipped; a size past the file ends it.
bool listStepsBack(const std::string& bytes, std::size_t from, std::size_t end)
{
    std::size_t at = from;
    while (at + 8 <= end) {
        const std::string marker = bytes.substr(at, 4);
        at += 4;
        if (marker == "INFO" || marker == "adtl")
            continue;
        if (marker == std::string(4, '\0') || marker == "data")
            return false;
        std::uint32_t size = littleEndian32(bytes, at);
        at += 4;
        size += size & 1u;
        if (static_cast<std::int32_t>(size) < 0)
            return true;
        if (size >= bytes.size())
            return false;
        at += size;
    }
    return false;
}

// A RIFF file's LIST chunks that would keep libsndfile's header reader stepping back forever.
bool hasEndlessListChunk(const std::string& bytes)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0)
        return false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = littleEndian32(bytes, at + 4);
        const std::size_t end = std::min<std::size_t>(bytes.size(), at + 8 + static_cast<std::size_t>(size));
        if (bytes.compare(at, 4, "LIST") == 0 && listStepsBack(bytes, at + 8, end))
            return true;
        if (size >= bytes.size())
            return false;
        at += 8 + size + (size & 1u);
    }
    return false;
}

// libsndfile notes in its log every header field that promises more than the file holds
// ("data : 1073741824 (should be 200)") and then reads only what is there.
bool headerPromisesMore(SNDFILE* file)
{
    char log[4096] = {};
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof(log));
    return std::string(log).find("should be") != std::string::npos;
}

std::string layoutProblem(const SF_INFO& info)
{
    if (info.channels < 1 || info.channels > mostChannels)
        return std::to_string(info.channels) + " channels, the game plays 1 or 2";
    if (info.samplerate < lowestRate || info.samplerate > highestRate)
        return "sample rate " + std::to_string(info.samplerate) + " Hz is out of range";
    if (info.frames <= 0)
        return "no samples";
    if (static_cast<double>(info.frames) > longestSoundSeconds * info.samplerate)
        return "longer than " + std::to_string(static_cast<int>(longestSoundSeconds)) + " seconds";
    return "";
}

short toSample(float x)
{
    if (!std::isfinite(x))
        return 0;
    const float clamped = x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x);
    return static_cast<short>(std::lround(clamped * 32767.0f));
}

} // namespace

std::string decodeSoundFile(const std::string& path, DecodedSound& sound)
{
    sound = DecodedSound();
    // A named pipe in a sound's place would block the open forever; a directory is said as such.
    const DataFile file = readDataFile(path, maxSoundFileBytes);
    if (!file.failure.empty())
        return file.failure;
    return decodeSoundBytes(file.bytes, sound);
}

std::string decodeSoundBytes(const std::string& bytes, DecodedSound& sound)
{
    sound = DecodedSound();
    if (hasEndlessListChunk(bytes))
        return "a chunk inside a LIST chunk has a negative size";
    SF_INFO info{};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    MemoryFile memory{bytes};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (file == nullptr)
        return sf_strerror(nullptr);
    std::string problem = layoutProblem(info);
    if (problem.empty() && headerPromisesMore(file))
        problem = "truncated: the header promises more than the file holds";
    if (!problem.empty()) {
        sf_close(file);
        return problem;
    }
    std::vector<float> read(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t frames = sf_readf_float(file, read.data(), info.frames);
    sf_close(file);
    if (frames != info.frames)
        return "truncated: " + std::to_string(frames) + " of " + std::to_string(info.frames) + " frames read";

    sound.rate = info.samplerate;
    sound.channels = info.channels;
    sound.samples.reserve(read.size());
    for (float x : read)
        sound.samples.push_back(toSample(x));
    return "";
}

ALuint loadSoundBuffer(const std::string& path)
{
    DecodedSound sound;
    const std::string problem = decodeSoundFile(path, sound);
    if (!problem.empty()) {
        std::cout << "Sound failed to load at path: " << path << ": " << problem << std::endl;
        return 0;
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(short)), sound.rate);
    if (alGetError() != AL_NO_ERROR) {
        std::cout << "Sound failed to load at path: " << path << ": the audio library refused its samples"
                  << std::endl;
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}
