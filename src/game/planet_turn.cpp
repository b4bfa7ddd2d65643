// The planet's turn, from its angles alone.
#include "game/planet_turn.h"

#include <glm/gtc/matrix_transform.hpp>

#include "state/app.h"

PlanetAngles planetAnglesNow() { return {worldAngleX, worldAngleY, worldAngleZ}; }

glm::mat4 planetRotationAt(const PlanetAngles& angles)
{
    // Each glm::rotate multiplies on the right, so the result is Rx·Ry·Rz: a point is turned about
    // z first, then y, then x, in fixed axes.
    glm::mat4 rotation = glm::rotate(glm::mat4(1.0f), angles.x, glm::vec3(1.0f, 0.0f, 0.0f));
    rotation = glm::rotate(rotation, angles.y, glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::rotate(rotation, angles.z, glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::vec3 planetPointAt(const glm::vec3& point, const PlanetAngles& angles)
{
    // A w of 1 marks a position; the rotation holds no translation, so dropping w after the
    // product loses nothing.
    return glm::vec3(planetRotationAt(angles) * glm::vec4(point, 1.0f));
}
