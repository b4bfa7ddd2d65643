// The night's point lights: the hearts' and diamonds' lights standing on their items, the moon's
// and the sun's on their bodies, and which few of the items' lights shade the night pass pixel by
// pixel, as round pools of light on the ground under them.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "assets/shader.h"

// Lights the night pass shades per pixel; the others are summed at the triangles' corners.
constexpr int maxPools = 6;
// Distance from an item's light beyond which it adds nothing, in world units: its pool's edge.
constexpr float poolReach = 2.6f;

struct NightLight {
    glm::vec3 position;
    glm::vec3 colour;  // black: the light is out
};

// Indices into lights of those whose pools can show through viewProjection from eye: lit, their
// reach touching the view volume and not wholly behind the planet (a ball of planetRadius about
// the origin), nearest the eye first, at most maxPools of them.
std::vector<int> poolsInView(const std::vector<NightLight>& lights, const glm::mat4& viewProjection,
                             const glm::vec3& eye, float planetRadius);

// Sets every point light of the night pass on shader, and the pools the view can show.
void setNightLights(Shader& shader, const glm::mat4& viewProjection, const glm::vec3& eye);

// Sets on shader the pools the view can show, for the water; setting "poolCount" to 0 puts them out.
void setWaterPools(Shader& shader, const glm::mat4& viewProjection, const glm::vec3& eye);
