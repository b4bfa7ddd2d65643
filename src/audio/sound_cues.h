// What the player should hear, read off the game's state: a frame is compared with the one
// before it, so the rules, the controls and the jump need no word of sound.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "state/audio.h"

// The file of a sound under Persistence/Sounds/.
const char* soundFileName(SoundId sound);

// One sound to start: at a place in the world, or at the listener's ears.
struct SoundCue {
    SoundId sound;
    glm::vec3 position{0.0f};
    bool atListener = false;
};

// A stop within this long of the last one belongs to the same contact: pushing against a tree
// is stopped every other frame, and it bumps once.
constexpr float contactGapSeconds = 0.3f;

// Takes the watch from the game as it stands: start-up does, so that a key handled in the very
// first frame is already a change.
void takeSoundWatch(SoundWatch& watch);

// The cues of this frame (jump start, collects with their sparkle, the first stop of a contact,
// the win, a settings key or speed change), and the watch brought up to this frame.
std::vector<SoundCue> noticeSoundCues(SoundWatch& watch);

// The planet turned less than the held keys asked since the watch was taken: the rules turned
// it back, or a slow frame's sweep stopped it short at an obstacle.
bool obstacleStoppedPlayer(const SoundWatch& watch);
