// Where a jump collects an item, asked of the game's own rules: the player's and the item's
// box records and the touch test, followed along the heights of a whole jump. Nothing here
// changes the rules or the game's state; it only asks them "what if".
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "assets/model.h"

// The tolerance of the touch between the player and a heart or diamond.
constexpr float itemTouchTolerance = 0.3f;

// The planet turn that carries direction `from` onto direction `to` by the shortest way.
glm::mat4 turnOnto(const glm::vec3& from, const glm::vec3& to);

// True when a jump started now, standing still, touches the item in this placement: the item's
// model matrix without its spin (planet turn times start matrix) and its spin at the jump's start.
// The spin goes on turning during the jump at the present rotation speed. False before the
// first scene pass has recorded the player.
bool jumpWouldTouch(const Model& item, const glm::mat4& placement, float spinAtStart);
// The same for a live heart or diamond where it stands this frame (0..9 hearts, 10..19 diamonds).
bool jumpWouldCollect(int item);
// True when a jump started now, standing still, touches the item in this placement whatever its
// spin at the jump's start, the spin going on at the present rotation speed. False before the
// first scene pass has recorded the player.
bool jumpTouchesAtEverySpin(const Model& item, const glm::mat4& placement);
// The same for a live heart or diamond where it stands this frame: the guide lights its ring.
bool jumpSurelyCollects(int item);

// The ground around an item's foot from which a jump collects it whatever the item's spin (as
// jumpTouchesAtEverySpin asks it, at the present rotation speed): for each of `directions` evenly
// spaced directions around the foot (0 = the world's +x, then toward the player's ahead), how far
// the player's feet may stand, in ground units. Empty before the first scene pass. Measured per
// kind with the item's model, again when the rotation speed changes.
std::vector<float> sureTouchReach(const Model& item, int directions);
