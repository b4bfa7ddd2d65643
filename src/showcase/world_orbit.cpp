// The world camera's orbit (see world_orbit.h).
#include "showcase/world_orbit.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "input/controls.h"
#include "input/key_latch.h"
#include "showcase/mode_strip.h"
#include "state/app.h"
#include "state/input.h"

namespace {

// Where a camera at that longitude and latitude (degrees) and distance stands, and the yaw and
// pitch that look from there at the centre.
Camera placed(const Camera& like, float longitude, float latitude, float distance)
{
    const float lon = glm::radians(longitude);
    const float lat = glm::radians(latitude);
    Camera c = like;
    c.position = distance * glm::vec3(std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon));
    const glm::vec3 look = -c.position / distance;
    c.yaw = glm::degrees(std::atan2(look.z, look.x));
    c.pitch = glm::degrees(std::asin(std::clamp(look.y, -1.0f, 1.0f)));
    c.updateCameraVectors();
    return c;
}

} // namespace

Camera orbitStep(const Camera& from, float longitudeDegrees, float latitudeDegrees, float closest)
{
    const float distance = std::max(glm::length(from.position), closest);
    const glm::vec3 at = glm::length(from.position) > 0.0f ? glm::normalize(from.position) : glm::vec3(0.0f, 0.0f, 1.0f);
    const float longitude = glm::degrees(std::atan2(at.x, at.z));
    const float latitude = glm::degrees(std::asin(std::clamp(at.y, -1.0f, 1.0f)));
    return placed(from, longitude + longitudeDegrees,
                  std::clamp(latitude + latitudeDegrees, -orbitHighestLatitude, orbitHighestLatitude), distance);
}

Camera techniqueView(const Camera& worldStart, const ModeSettings& settings, float ground)
{
    if (settings.night)  // low over the limb: the glowing items against the night sky, their pools below
        return placed(worldStart, 25.0f, 30.0f, ground + 24.0f);
    // By day, halfway up towards the light overhead: the trees near the top and the shadows they
    // cast on the lit ground, whichever map casts them.
    return placed(worldStart, -70.0f, 50.0f, ground + 20.0f);
}

void pollOrbitKeys()
{
    if (pressedOnce(gKeyLatch, GLFW_KEY_G))
        camera = techniqueView(worldCamera, currentModeSettings(), groundHeight);
    if (camera.getName() != worldCamera.getName())
        return;
    const float step = orbitDegreesPerSecond * deltaTime;
    float longitude = 0.0f;
    float latitude = 0.0f;
    if (keyPressed(GLFW_KEY_LEFT))
        longitude -= step;
    if (keyPressed(GLFW_KEY_RIGHT))
        longitude += step;
    if (keyPressed(GLFW_KEY_UP))
        latitude += step;
    if (keyPressed(GLFW_KEY_DOWN))
        latitude -= step;
    if (longitude != 0.0f || latitude != 0.0f)
        camera = orbitStep(camera, longitude, latitude, groundHeight + orbitClearance);
}
