// Nothing hides the player: a heart, diamond or tree that comes between the camera and the
// player, or close to the camera, fades to see-through and comes back when it leaves. Only the
// picture changes: the boxes and the rules never look at it.
#pragma once

// Once a frame, after the input: moves every item's and tree's opacity toward what it should be.
void updateSeeThrough();
