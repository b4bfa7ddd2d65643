// The glide: a quick tap of W, A, S or D while no item is near walks the planet on that way at
// the turning speed, as if the key were held, and stops by itself where the player stands level
// with the nearest item (the point of the way nearest to it). A tap is all it takes to cross the
// planet, at any frame rate; near an item a tap stays one small step. The glide ends early on any
// turning key, on an obstacle (the blocked notice names it), on P, in the world camera and on the
// win; a jump keeps it going, so a tree on the way can be jumped over.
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
// After the controls and the tap step: a turning key read pressed ends the glide; a tap just
// released far from the guided item starts one; the glide's step of this frame ends level with
// the guided item when it would pass it.
void followGlide();
// After the passes: an obstacle that turned the planet back ends the glide.
void endGlideWhenBlocked();
