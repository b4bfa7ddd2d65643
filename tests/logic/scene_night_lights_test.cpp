// The choice of the items' lights the night pass shades pixel by pixel: only lit ones whose pools
// can show, nearest the eye first, never more than the pass takes.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

#include "scene/night_lights.h"

namespace {

constexpr float planetRadius = 12.0f;
const glm::vec3 eye(0.0f, 0.0f, 30.0f);
const glm::vec3 red(1.0f, 0.0f, 0.0f);

// A camera 30 units out on +z looking at the planet's centre, 45 degrees wide.
glm::mat4 viewProjection()
{
    const glm::mat4 projection = glm::perspective(glm::radians(45.0f), 1.5f, 0.1f, 100.0f);
    return projection * glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

// A lit light just over the ground at the point of the planet in direction.
NightLight over(glm::vec3 direction, glm::vec3 colour = red)
{
    return {glm::normalize(direction) * (planetRadius + 1.5f), colour};
}

TEST(PoolsInView, OnlyLitLightsWhosePoolsCanShow)
{
    struct Case {
        const char* name;
        std::vector<NightLight> lights;
        std::vector<int> chosen;
    };
    const Case cases[] = {
        {"facing the eye", {over({0, 0, 1})}, {0}},
        {"collected: its light is out", {over({0, 0, 1}, glm::vec3(0.0f))}, {}},
        {"behind the planet", {over({0, 0, -1})}, {}},
        {"far outside the view", {{glm::vec3(200.0f, 0.0f, 0.0f), red}}, {}},
        // Beyond the limb but its pool reaches over it: the pool shows at the edge.
        {"just past the limb", {over({0.966f, 0.0f, 0.259f})}, {0}},
        {"past the limb by more than its pool", {over({0.9f, 0.0f, -0.1f})}, {}},
        // Its light stands outside the view but its pool reaches in.
        {"just outside the view's edge", {{glm::vec3(13.5f, 0.0f, 12.0f), red}}, {0}},
        {"nearest the eye first",
         {over({1, 0, 1}), over({0, 0, 1}), over({0, 1, 2}), over({0, 0, -1})},
         {1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(poolsInView(c.lights, viewProjection(), eye, planetRadius), c.chosen);
    }
}

TEST(PoolsInView, NoMoreThanThePassTakesAndTheNearestOfThem)
{
    // Ten lights in a fan across the planet's face, the first nearest the eye.
    std::vector<NightLight> lights;
    for (int i = 0; i < 10; ++i)
        lights.push_back(over({0.08f * static_cast<float>(i), 0.0f, 1.0f}));
    std::vector<int> nearest;
    for (int i = 0; i < maxPools; ++i)
        nearest.push_back(i);
    EXPECT_EQ(poolsInView(lights, viewProjection(), eye, planetRadius), nearest);
}

} // namespace
