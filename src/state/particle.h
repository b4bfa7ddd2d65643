// One particle of a collection burst: a copy of the collected item drifting off the player.
#pragma once

struct Particle {
    Particle();
    // One random step: life runs down by fade; x and y grow, z shrinks, each by 0 or step.
    void update();

    float life;          // updates left (500 minus rand() % 1000: -499 to 500); drawn while > 0
    float fade = 1.0f;   // life lost per update
    float x = 0.0f;      // offset from the player, model units before the object scale
    float y = 0.0f;
    float z = 0.0f;
    bool active = true;  // never cleared
    float step = 0.0f;   // size of one random step; the draw sets it to deltaTime first
};
