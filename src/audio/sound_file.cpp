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

// A chunk of a RIFF file whose size runs past the file's end.
bool runsPastEnd(std::size_t bodyAt, std::uint32_t size, std::size_t fileSize)
{
    return bodyAt > fileSize || size > fileSize - bodyAt;
}

// A WAV file rebuilt with only the two chunks a sound is played from, its format and its data,
// each exactly as long as it says. Lists, cues, tags and padding are left out, and so is every
// size that disagrees with the file: libsndfile's header walk over such chunks is where damaged
// files have sent it stepping back over the same bytes for ever, and the game needs none of them.
// Returns "" or why the file is no WAV the game can play.
std::string playableWav(const std::string& bytes, std::string& wav)
{
    if (bytes.size() < 12 || bytes.compare(8, 4, "WAVE") != 0)
        return "a RIFF file that holds no WAVE";
    std::string format, data;
    std::size_t at = 12;
    while (at + 8 <= bytes.size() && (format.empty() || data.empty())) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = littleEndian32(bytes, at + 4);
        const std::size_t bodyAt = at + 8;
        if (runsPastEnd(bodyAt, size, bytes.size())) {
            if (id == "data")
                return "truncated: the data chunk promises " + std::to_string(size) + " bytes, the file holds " +
                       std::to_string(bytes.size() - bodyAt);
            break;  // nothing after a broken size can be found again
        }
        if (id == "fmt " && format.empty())
            format = bytes.substr(at, 8 + size) + std::string(size & 1u, '\0');
        else if (id == "data" && data.empty())
            data = bytes.substr(at, 8 + size);
        at = bodyAt + size + (size & 1u);
    }
    if (format.empty())
        return "a WAV file without a format chunk";
    if (data.empty())
        return "a WAV file without a data chunk";
    const std::string body = "WAVE" + format + data;
    const std::uint32_t riffSize = static_cast<std::uint32_t>(body.size());
    wav = "RIFF";
    for (int i = 0; i < 4; ++i)
        wav.push_back(static_cast<char>((riffSize >> (8 * i)) & 0xFFu));
    wav += body;
    return "";
}

// The bytes handed to libsndfile: a WAV file rebuilt, or an AU file as it is (a fixed header, no
// chunks to walk). Other formats are refused: the game's sounds are WAV files, and each further
// format would bring another parser for damaged files to find a way into.
std::string decoderInput(const std::string& bytes, std::string& input)
{
    if (bytes.compare(0, 4, "RIFF") == 0)
        return playableWav(bytes, input);
    if (bytes.compare(0, 4, ".snd") == 0) {
        input = bytes;
        return "";
    }
    return "neither a WAV nor an AU file";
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
    std::string input;
    const std::string refused = decoderInput(bytes, input);
    if (!refused.empty())
        return refused;
    SF_INFO info{};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    MemoryFile memory{input};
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
