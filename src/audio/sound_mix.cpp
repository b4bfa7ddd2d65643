// The frame's sound. Every call here only hands values to OpenAL, which mixes on its own thread.
#include "audio/sound_mix.h"

#include "state/app.h"
#include "audio/sound_cues.h"
#include "state/audio.h"
#include "audio/sound_notice.h"
#include "state/input.h"

namespace {

constexpr float crossFadeSeconds = 1.5f;  // day to night or back

void placeListener()
{
    const float orientation[6] = {camera.front.x, camera.front.y, camera.front.z,
                                  camera.up.x,    camera.up.y,    camera.up.z};
    alListener3f(AL_POSITION, camera.position.x, camera.position.y, camera.position.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void play(const SoundCue& cue)
{
    const ALuint source = soundSources[cue.sound];
    if (soundBuffers[cue.sound] == 0)
        return;
    alSourcei(source, AL_SOURCE_RELATIVE, cue.atListener ? AL_TRUE : AL_FALSE);
    alSource3f(source, AL_POSITION, cue.position.x, cue.position.y, cue.position.z);
    alSourcePlay(source);  // a sound still playing starts again from its beginning
}

float easedToward(float gain, float target)
{
    const float step = deltaTime / crossFadeSeconds;
    return gain < target ? (gain + step < target ? gain + step : target)
                         : (gain - step > target ? gain - step : target);
}

// Returns true when a gain moved, so OpenAL hears of the change only during a fade.
bool easeAmbience()
{
    const float day = easedToward(dayAmbienceGain, nightMode ? 0.0f : 1.0f);
    const float night = easedToward(nightAmbienceGain, nightMode ? 1.0f : 0.0f);
    const bool moved = day != dayAmbienceGain || night != nightAmbienceGain;
    dayAmbienceGain = day;
    nightAmbienceGain = night;
    return moved;
}

// A loop faded out is paused, so the mixer spends nothing on it; it resumes where it was.
void setAmbienceGain(SoundId ambience, float gain)
{
    const ALuint source = soundSources[ambience];
    alSourcef(source, AL_GAIN, gain);
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (gain <= 0.0f && state == AL_PLAYING)
        alSourcePause(source);
    else if (gain > 0.0f && state != AL_PLAYING && soundBuffers[ambience] != 0)
        alSourcePlay(source);
}

} // namespace

void updateSound()
{
    const bool unmuted = handleMuteKey() && !soundMuted;
    std::vector<SoundCue> cues = noticeSoundCues(soundWatch);
    if (unmuted)
        cues.push_back({tickSound, glm::vec3(0.0f), true});
    const bool ambienceMoved = easeAmbience();
    if (soundContext == nullptr)
        return;
    placeListener();
    for (const SoundCue& cue : cues)
        play(cue);
    if (ambienceMoved) {
        setAmbienceGain(dayAmbience, dayAmbienceGain);
        setAmbienceGain(nightAmbience, nightAmbienceGain);
    }
}
