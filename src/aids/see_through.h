// Nothing hides the player: a heart, diamond or tree that comes between the camera and the
// player, or close to the camera, fades to see-through and comes back when it leaves. Only the
// picture changes: the boxes and the rules never look at it.
#pragma once

#include <glm/glm.hpp>

#include "assets/model.h"

// Once a frame, after the input: moves every item's and tree's opacity toward what it should be.
void updateSeeThrough();
// The opacity the draws give a model this frame: 1 for everything the aids do not fade.
float seeThroughOpacity(const Model& m);
// The opacity of a burst's copy of an item placed by matrix (unscaled): it fades out as it
// nears the camera, like the items, so a copy drifting past the lens never fills the view.
float burstCopyOpacity(const glm::mat4& matrix);
