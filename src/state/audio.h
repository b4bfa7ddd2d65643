// State of the game's sound: the OpenAL device and context, the sounds and their sources, what the
// game looked like to the ear last frame, the ambience mix and the mute key. Nothing here changes
// the game's rules; a machine without sound leaves every name empty and the game plays on.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

// The game's sounds, one source each; soundCount counts them.
enum SoundId {
    jumpSound,
    heartSound,
    diamondSound,
    sparkleSound,  // the burst of copies flying off the player
    bumpSound,     // an obstacle stopped the player
    winSound,
    tickSound,     // a settings key or a change of the turning speed
    dayAmbience,
    nightAmbience,
    soundCount
};

// The game as the ear saw it at the end of the last frame.
struct SoundWatch {
    bool primed = false;  // false until the first frame has been seen: nothing to compare yet
    bool jumping = false;
    bool heartAlive[10] = {};
    bool diamondAlive[10] = {};
    bool won = false;
    float rotationSpeed = 0.0f;
    unsigned settings = 0;  // one bit a setting that a key flips
    float worldAngleX = 0.0f;
    float worldAngleZ = 0.0f;
    float secondsSinceStopped = 1e9f;  // since an obstacle last stopped the player
};

// --- device and context (opened at start-up, closed at exit)
extern ALCdevice* soundDevice;    // null when the machine has no usable audio device or driver
extern ALCcontext* soundContext;  // current while the device is open
extern bool soundMuted;           // M or the command line: the listener's gain is 0

// --- the sounds (made once; a sound whose file did not load keeps buffer 0 and stays silent)
extern ALuint soundBuffers[soundCount];  // decoded from Persistence/Sounds/<name>.wav
extern ALuint soundSources[soundCount];  // one source a sound, placed where the sound happens

// --- what the game looked like to the ear at the end of the last frame
extern SoundWatch soundWatch;

// --- ambience: day and night loops cross-fade when night is switched
extern float dayAmbienceGain;    // 0 to 1, eases toward 1 by day and 0 at night
extern float nightAmbienceGain;  // the opposite

// --- mute key and its notice
extern bool mKeyLatch;             // M was handled and is held (input/key_latch.h)
