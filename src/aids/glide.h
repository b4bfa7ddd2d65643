// The glide: a quick tap of W, A, S or D that leads nearer the nearest item walks the planet on
// that way at the turning speed, as if the key were held, and stops by itself where the player
// stands level with the item (the point of the way nearest to it); beside it, the glide then
// turns and walks on to it along the other way (and, where that way only swings it round the
// player, turns once more). A tap is all it takes to cross the planet, and near the item a tap
// or a short hold toward it is all it takes to stand in its touch area, at any frame rate. Near the item a held key also speeds up over its first tenths of a second
// and stops level with the item rather than cross it in one slow frame. The glide ends early on
// any turning key, on an obstacle (the blocked notice names it), on P, in the world camera and
// on the win; a jump keeps it going, so a tree on the way can be jumped over.
#pragma once

#include <glm/glm.hpp>

// A press of the turning keys this short (seconds, from the first frame that read it to the last)
// is a tap. A press seen in one frame only is always a tap.
constexpr float glideTapSeconds = 0.15f;

// The glide's keys, as bits.
constexpr int glideW = 1;
constexpr int glideS = 2;
constexpr int glideA = 4;
constexpr int glideD = 8;

// The planet turn (x, z angle signs) the keys ask for; opposite keys cancel.
glm::ivec2 glideTurnOf(int keys);
// The turning key (GLFW_KEY_W, _S, _A or _D) that leads most directly nearer the guided item
// from where the player stands; 0 when none does or no item is left.
int keyTowardGuidedItem();

// At start-up, after the gamepad: every key read of the game sees the glide's keys as held, so
// the controls turn the planet and the rules turn it back exactly as for a held key.
void startGlide();
// Puts the key reader back and forgets any glide.
void stopGlide();
// A glide turns the planet in the next frame.
bool gliding();

// Before the controls: the glide decided in the last frame takes over, or ends when the world is
// paused, the world camera is active, the round is won or the speed is 0.
void beginGlideFrame();
// After the controls and the tap step: a turning key read pressed ends the glide; a tap (near
// the guided item, a short hold) just released toward the item starts one; the glide's step of
// this frame ends level with the guided item when it would pass it; a key held near the item
// turns along the ramp and stops level with it.
void followGlide();
// After the passes: an obstacle that turned the planet back ends the glide.
void endGlideWhenBlocked();
