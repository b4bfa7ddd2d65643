// Sound cues from the game's state: each event is a change between two frames.
#include "audio/sound_cues.h"

#include <GLFW/glfw3.h>

#include "state/app.h"
#include "input/controls.h"
#include "state/input.h"

namespace {

// soundFileName indexes this array directly by SoundId, so its entries must stay in the order of
// SoundId's values.
const char* const fileNames[soundCount] = {"jump.wav",  "heart.wav", "diamond.wav", "sparkle.wav", "bump.wav",
                                           "win.wav",   "tick.wav",  "day.wav",     "night.wav"};

// The settings the player flips with keys; their order is the bits of SoundWatch::settings.
const bool* const keyedSettings[] = {&nightMode, &bloomOn, &directionalShadow, &shadowsOn,
                                     &blendingOn, &frameTimeOn, &polygonFill, &showBoundingBoxes,
                                     &frustumCullingOn, &nearestSampling, &mipMapping};

// Bit i is set when keyedSettings[i] is on: with only bloomOn and shadowsOn on, bits 1 and 3 give
// 10, and flipping any keyed setting changes the value.
unsigned settingsBits()
{
    unsigned bits = 0;
    for (unsigned i = 0; i < sizeof(keyedSettings) / sizeof(keyedSettings[0]); ++i)
        bits |= *keyedSettings[i] ? 1u << i : 0u;
    return bits;
}

// The win holds only when all ten hearts and all ten diamonds are gone.
bool everythingCollected()
{
    for (int i = 0; i < 10; ++i) {
        if (heartAlive[i] || diamondAlive[i])
            return false;
    }
    return true;
}

glm::vec3 placeOf(const Model& m) { return glm::vec3(m.getModelMatrix()[3]); }

// Gives 1 or -1 for one held key, and 0 when both or neither are held.
int keyAxis(int positive, int negative) { return (keyPressed(positive) ? 1 : 0) - (keyPressed(negative) ? 1 : 0); }

void noticeCollects(const bool (&was)[10], const bool (&is)[10], const Model (&items)[10], SoundId sound,
                    std::vector<SoundCue>& cues)
{
    for (int i = 0; i < 10; ++i) {
        // A collect is an item alive last frame and gone now; each adds the item's sound at its
        // place and a sparkle at the player.
        if (was[i] && !is[i]) {
            cues.push_back({sound, placeOf(items[i])});
            cues.push_back({sparkleSound, placeOf(player)});
        }
    }
}

} // namespace

void takeSoundWatch(SoundWatch& watch)
{
    // Marks the watch so noticeSoundCues compares against it instead of taking it again.
    watch.primed = true;
    watch.jumping = jumping;
    for (int i = 0; i < 10; ++i) {
        watch.heartAlive[i] = heartAlive[i];
        watch.diamondAlive[i] = diamondAlive[i];
    }
    watch.won = everythingCollected();
    watch.rotationSpeed = rotationSpeed;
    watch.settings = settingsBits();
    watch.worldAngleX = worldAngleX;
    watch.worldAngleZ = worldAngleZ;
}

const char* soundFileName(SoundId sound) { return fileNames[sound]; }

bool obstacleStoppedPlayer(const SoundWatch& watch)
{
    const float step = deltaTime * rotationSpeed;
    const int alongX = keyAxis(GLFW_KEY_W, GLFW_KEY_S);
    const int alongZ = keyAxis(GLFW_KEY_D, GLFW_KEY_A);
    if (step <= 0.0f || (alongX == 0 && alongZ == 0))
        return false;
    // The keys turn the planet only for the player camera; the rules turn it back whichever is active.
    const bool turning = camera.getName() != worldCamera.getName();
    const float askedX = turning ? static_cast<float>(alongX) * step : 0.0f;
    const float askedZ = turning ? static_cast<float>(alongZ) * step : 0.0f;
    // How much of the asked turn is missing along the held keys: with W held, step 0.1 and the
    // planet turned only 0.02, shortfall is 0.08, over 0.05, so the player was stopped.
    const float shortfall = static_cast<float>(alongX) * (askedX - (worldAngleX - watch.worldAngleX)) +
                            static_cast<float>(alongZ) * (askedZ - (worldAngleZ - watch.worldAngleZ));
    return shortfall > 0.5f * step;
}

std::vector<SoundCue> noticeSoundCues(SoundWatch& watch)
{
    std::vector<SoundCue> cues;
    // An unprimed watch has nothing to compare with, so the first call only takes it and cues
    // nothing.
    if (!watch.primed) {
        takeSoundWatch(watch);
        return cues;
    }
    const glm::vec3 playerPlace = placeOf(player);
    if (jumping && !watch.jumping)
        cues.push_back({jumpSound, playerPlace});
    noticeCollects(watch.heartAlive, heartAlive, hearts, heartSound, cues);
    noticeCollects(watch.diamondAlive, diamondAlive, diamonds, diamondSound, cues);

    if (obstacleStoppedPlayer(watch)) {
        // The timer is reset on every stopped frame, so steady pushing keeps it near zero and only
        // the first stop after a 0.3-second gap bumps.
        if (watch.secondsSinceStopped > contactGapSeconds)
            cues.push_back({bumpSound, playerPlace});
        watch.secondsSinceStopped = 0.0f;
    } else {
        watch.secondsSinceStopped += deltaTime;
    }

    // Comparing with the watch's won makes the win sound once, on the frame the last item goes.
    if (everythingCollected() && !watch.won)
        cues.push_back({winSound, playerPlace});
    if (rotationSpeed != watch.rotationSpeed || settingsBits() != watch.settings)
        cues.push_back({tickSound, glm::vec3(0.0f), true});
    // Taken last, after obstacleStoppedPlayer has read the old angles, so the next frame compares
    // against this one.
    takeSoundWatch(watch);
    return cues;
}
