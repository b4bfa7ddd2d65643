// Sound files: libsndfile reads every format it knows; the game refuses what it cannot play
// whole (a header that promises more than the file holds, odd channel counts or rates, a length
// beyond any of its sounds) and turns samples into 16 bits itself, so a NaN or a sample far out
// of range in a float file becomes silence or full scale instead of undefined behaviour.
#include "audio/sound_file.h"

#include <sndfile.h>

#include <cmath>
#include <iostream>

namespace {

constexpr int lowestRate = 8000;
constexpr int highestRate = 192000;
constexpr int mostChannels = 2;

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
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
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
