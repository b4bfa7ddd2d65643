// Particles of a collection burst: a random life and a random drift away from the player.
#include "state/particle.h"

#include <cstdlib>

// The C generator is never seeded, so every run throws the same bursts.
Particle::Particle() : life(500.0f - static_cast<float>(std::rand() % 1000)) {}

void Particle::update()
{
    life -= fade;
    x += static_cast<float>(std::rand() % 2) * step;
    y += static_cast<float>(std::rand() % 2) * step;
    z -= static_cast<float>(std::rand() % 2) * step;
}
