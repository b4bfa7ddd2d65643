// Definitions of the sound's state, in the order of globals.h.
#include "state/audio.h"

ALCdevice* soundDevice = nullptr;
ALCcontext* soundContext = nullptr;
bool soundMuted = false;

ALuint soundBuffers[soundCount] = {};
ALuint soundSources[soundCount] = {};

SoundWatch soundWatch;

float dayAmbienceGain = 1.0f;
float nightAmbienceGain = 0.0f;

bool mKeyLatch = false;
