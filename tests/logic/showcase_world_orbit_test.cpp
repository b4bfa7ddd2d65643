// The world camera's orbit without OpenGL: the arrow keys carry it round the planet at its
// distance from the centre, looking at the centre, never inside the planet; G goes to the world
// camera at the technique's view.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <cmath>
#include <set>
#include <string>

#include "showcase/world_orbit.h"
#include "state/app.h"
#include "state/input.h"
#include "state/showcase.h"

namespace {

std::set<int> held;
int heldKeys(int key) { return held.count(key) > 0 ? GLFW_PRESS : GLFW_RELEASE; }

// How far the camera's view misses the centre, in world units at the centre's distance.
float missOfCentre(const Camera& c)
{
    const glm::vec3 toCentre = -c.position;
    return glm::length(toCentre - glm::dot(toCentre, c.front) * c.front);
}

class WorldOrbit : public ::testing::Test {
protected:
    void SetUp() override
    {
        held.clear();
        keyStateReader = heldKeys;
        deltaTime = 0.05f;
        // The names the scene's set-up gives the cameras: the orbit tells them by name.
        worldCamera.setName("world");
        playerCamera.setName("player");
    }
    void TearDown() override
    {
        keyStateReader = savedKeys;
        camera = savedCamera;
        deltaTime = savedDelta;
        gKeyLatch = false;
        worldCamera.setName(savedNames[0]);
        playerCamera.setName(savedNames[1]);
    }
    std::string savedNames[2] = {worldCamera.getName(), playerCamera.getName()};
    KeyStateReader savedKeys = keyStateReader;
    Camera savedCamera = camera;
    float savedDelta = deltaTime;
};

TEST_F(WorldOrbit, ArrowsKeepTheDistanceAndLookAtTheCentre)
{
    struct Case {
        const char* name;
        std::set<int> keys;
    };
    const Case cases[] = {
        {"left", {GLFW_KEY_LEFT}},
        {"right", {GLFW_KEY_RIGHT}},
        {"up, past the highest latitude", {GLFW_KEY_UP}},
        {"down and left", {GLFW_KEY_DOWN, GLFW_KEY_LEFT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera = worldCamera;
        camera.position = glm::vec3(3.0f, -4.0f, 25.0f);
        const float distance = glm::length(camera.position);
        held = c.keys;
        glm::vec3 last = camera.position;
        for (int frame = 0; frame < 120; ++frame) {  // six seconds: 240 degrees
            pollOrbitKeys();
            ASSERT_NEAR(glm::length(camera.position), distance, 1e-3f * distance) << "frame " << frame;
            ASSERT_LT(missOfCentre(camera), 1e-3f * distance) << "frame " << frame;
            ASSERT_LE(std::abs(glm::degrees(std::asin(camera.position.y / distance))), orbitHighestLatitude + 1e-3f);
            if (frame == 0) {
                EXPECT_GT(glm::distance(camera.position, last), 0.5f) << "did not move";
            }
            last = camera.position;
        }
        EXPECT_EQ(camera.getName(), worldCamera.getName());
    }
}

TEST_F(WorldOrbit, NeverInsideThePlanetAndOnlyFromTheWorldCamera)
{
    // Flown inside with W, the first step of the orbit puts it back outside.
    camera = worldCamera;
    camera.position = glm::vec3(0.0f, 1.0f, 2.0f);
    held = {GLFW_KEY_RIGHT};
    pollOrbitKeys();
    EXPECT_NEAR(glm::length(camera.position), groundHeight + orbitClearance, 1e-3f);
    // The player camera stays with the player.
    camera = playerCamera;
    const glm::vec3 before = camera.position;
    pollOrbitKeys();
    EXPECT_EQ(camera.position, before);
}

TEST_F(WorldOrbit, GGoesToTheWorldCameraAtTheTechniquesView)
{
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        ModeSettings settings;
        settings.night = night;
        const Camera view = techniqueView(worldCamera, settings, groundHeight);
        EXPECT_EQ(view.getName(), worldCamera.getName());
        EXPECT_GT(glm::length(view.position), groundHeight + orbitClearance) << "inside the planet";
        EXPECT_LT(missOfCentre(view), 1e-3f * glm::length(view.position)) << "looks away from the planet";
    }
    ModeSettings day;
    ModeSettings night;
    night.night = true;
    EXPECT_NE(techniqueView(worldCamera, day, groundHeight).position,
              techniqueView(worldCamera, night, groundHeight).position);

    camera = playerCamera;
    held = {GLFW_KEY_G};
    pollOrbitKeys();
    EXPECT_EQ(camera.getName(), worldCamera.getName());
    const glm::vec3 there = camera.position;
    pollOrbitKeys();  // held: once a press
    EXPECT_EQ(camera.position, there);
}

} // namespace
