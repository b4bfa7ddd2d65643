// For the play tests: one frame as the game plays it by day, at a fixed time step, with the
// calls of the game's own frame in its order (the glide's among them) and nothing drawn over
// the scene: the guide then reads the result, as the screen of the next frame shows it.
#pragma once

void playFixedFrame(float seconds);
