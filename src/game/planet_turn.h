// The planet's turn: where the planet and every point of it stand at a set of angles. The draws
// and the rules place the planet by it at the angles the game stands at; the aids ask it about
// angles the planet has not turned to, reading the game's state and writing none of it.
#pragma once

#include <glm/glm.hpp>

// The planet's angles, radians: it turns about x, then y, then z.
struct PlanetAngles {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The angles the planet stands at now.
PlanetAngles planetAnglesNow();
// The planet's rotation at these angles.
glm::mat4 planetRotationAt(const PlanetAngles& angles);
// Where a point of the unturned planet stands once the planet is at these angles.
glm::vec3 planetPointAt(const glm::vec3& point, const PlanetAngles& angles);
