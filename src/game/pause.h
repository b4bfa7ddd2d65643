// P pauses: the world stands still while the frame goes on drawing, so the settings keys, the
// cameras, mouse look, the help and the timing panel keep working over a still picture.
#pragma once

// Right after the clock: P flips the pause once per press; while paused the frame's time step
// is zero, so the planet, the jump, the sky, the water, the bursts and the round's clock stand
// still, and the frame after the pause goes on from where it stopped.
void holdWorldWhilePaused();
