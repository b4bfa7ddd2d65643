// The audio device and context, the sounds' buffers and sources, and their release at exit.
#include "audio/sound_device.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>

#include "state/audio.h"
#include "audio/sound_cues.h"
#include "audio/sound_file.h"

namespace {

const std::string soundsDirectory = "Persistence/Sounds/";

// The player camera stands some 7 units from the player: sounds there play at full gain; the
// world camera, 30 units out, hears them about 11 dB softer.
constexpr float referenceDistance = 8.0f;
constexpr float rolloff = 1.0f;

// Runs action with the process's standard error going to a scratch file and returns what was
// written there. A machine without a sound card makes ALSA print nine lines of configuration
// errors and OpenAL one more; the game says it in one line of its own instead.
std::string withStandardErrorKept(const std::function<void()>& action)
{
    std::fflush(stderr);
    FILE* scratch = std::tmpfile();
    const int saved = scratch ? dup(STDERR_FILENO) : -1;
    if (saved < 0 || dup2(fileno(scratch), STDERR_FILENO) < 0) {
        if (saved >= 0)
            close(saved);
        if (scratch)
            std::fclose(scratch);
        action();
        return "";
    }
    action();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string written;
    std::rewind(scratch);
    char chunk[512];
    size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof(chunk), scratch)) > 0)
        written.append(chunk, count);
    std::fclose(scratch);
    return written;
}

void openDevice()
{
    soundDevice = alcOpenDevice(nullptr);
    if (soundDevice == nullptr)
        return;
    soundContext = alcCreateContext(soundDevice, nullptr);
    if (soundContext == nullptr || alcMakeContextCurrent(soundContext) != ALC_TRUE) {
        if (soundContext)
            alcDestroyContext(soundContext);
        alcCloseDevice(soundDevice);
        soundContext = nullptr;
        soundDevice = nullptr;
    }
}

// Ambiences loop at the listener's ears; effects are placed in the world and fade with distance.
void makeSource(SoundId sound)
{
    ALuint& source = soundSources[sound];
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(soundBuffers[sound]));
    alSourcef(source, AL_REFERENCE_DISTANCE, referenceDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, rolloff);
    const bool ambience = sound == dayAmbience || sound == nightAmbience;
    if (ambience) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcei(source, AL_LOOPING, AL_TRUE);
        alSourcef(source, AL_GAIN, sound == dayAmbience ? dayAmbienceGain : nightAmbienceGain);
        if (soundBuffers[sound] != 0 && (sound == dayAmbience ? dayAmbienceGain : nightAmbienceGain) > 0.0f)
            alSourcePlay(source);
    }
}

void applyMute() { alListenerf(AL_GAIN, soundMuted ? 0.0f : 1.0f); }

} // namespace

std::string whySoundIsOff(const std::string& libraryOutput, int openError, const char* driverList)
{
    // OpenAL's error lines read "AL lib: (EE) Function: what happened".
    std::string reason;
    std::istringstream lines(libraryOutput);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t mark = line.find("(EE) ");
        if (mark == std::string::npos)
            continue;
        reason = line.substr(mark + 5);
        const size_t colon = reason.find(": ");
        if (colon != std::string::npos && reason.find(' ') > colon)
            reason = reason.substr(colon + 2);
    }
    if (!reason.empty())
        return "no audio device (" + reason + ")";
    if (openError == ALC_INVALID_VALUE && driverList != nullptr && *driverList != '\0')
        return std::string("no audio driver among ALSOFT_DRIVERS=") + driverList;
    if (openError == ALC_INVALID_VALUE)
        return "no audio driver";
    return "no audio device";
}

void startSound()
{
    takeSoundWatch(soundWatch);
    int openError = ALC_NO_ERROR;
    const std::string libraryOutput = withStandardErrorKept([&] {
        openDevice();
        if (soundDevice == nullptr)
            openError = alcGetError(nullptr);
    });
    if (soundDevice == nullptr) {
        std::cout << "Sound is off: " << whySoundIsOff(libraryOutput, openError, std::getenv("ALSOFT_DRIVERS"))
                  << std::endl;
        return;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    applyMute();
    for (int i = 0; i < soundCount; ++i) {
        const SoundId sound = static_cast<SoundId>(i);
        soundBuffers[sound] = loadSoundBuffer(soundsDirectory + soundFileName(sound));
        makeSource(sound);
    }
}

void stopSound()
{
    if (soundDevice == nullptr)
        return;
    for (int i = 0; i < soundCount; ++i)
        alSourceStop(soundSources[i]);
    alDeleteSources(soundCount, soundSources);
    for (int i = 0; i < soundCount; ++i) {
        if (soundBuffers[i] != 0)
            alDeleteBuffers(1, &soundBuffers[i]);
        soundSources[i] = 0;
        soundBuffers[i] = 0;
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(soundContext);
    alcCloseDevice(soundDevice);
    soundContext = nullptr;
    soundDevice = nullptr;
}

void setSoundMuted(bool muted)
{
    soundMuted = muted;
    if (soundContext != nullptr)
        applyMute();
}
