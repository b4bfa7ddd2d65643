// The night's point lights and the pools of light the night pass shades pixel by pixel.
#include "scene/night_lights.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "state/app.h"
#include "state/game.h"
#include "scene/draw.h"

namespace {

constexpr int itemLights = 20;  // slots 0-9 the diamonds, 10-19 the hearts
constexpr int moonLight = 21;   // light slots of the sky bodies; slot 20 is never set
constexpr int sunLight = 22;
constexpr float orbitDistance = 10.0f;  // sun and moon, before objectScale (which enters twice)

const glm::vec3 diamondLightColour(0.5f, 0.5f, 1.0f);
const glm::vec3 heartLightColour(1.0f, 0.0f, 0.0f);
const glm::vec3 skyLightColour(0.5f, 0.5f, 1.0f);

std::string lightUniform(const char* array, int index, const char* field)
{
    return std::string(array) + "[" + std::to_string(index) + "]." + field;
}

// Where the moon (side +1) or the sun (side -1) is drawn in this frame: the planet's turn, the
// orbit, then the orbit offset, as their draw functions build it. At night the bodies are drawn
// only after the scene pass, so the matrices they keep are still last frame's when the lights
// are set; rebuilding the position from this frame's angles puts each light on its body.
glm::vec3 skyBodyPosition(float side)
{
    const float offset = side * orbitDistance * objectScale;
    return glm::vec3(planetRotation() * orbitRotation * glm::vec4(offset, offset, 0.0f, 1.0f));
}

// Where a heart or diamond is drawn in this frame: its own matrix under this frame's turn of the
// planet. At night the items are drawn only after the scene pass, so the matrices they keep are
// last frame's when the lights are set.
glm::vec3 itemPosition(const Model& item) { return glm::vec3((planetRotation() * item.getStartMatrix() * spinRotation)[3]); }

// A collected item's light goes out with it; the slot keeps its colour name and stays black.
glm::vec3 itemLightColour(bool alive, const glm::vec3& colour) { return alive ? colour : glm::vec3(0.0f); }

// The items' lights, by slot: each stands on its item as the planet turns.
std::vector<NightLight> itemLightsNow()
{
    std::vector<NightLight> lights(itemLights);
    for (int i = 0; i < 10; ++i) {
        lights[i] = {itemPosition(diamonds[i]), itemLightColour(diamondAlive[i], diamondLightColour)};
        lights[i + 10] = {itemPosition(hearts[i]), itemLightColour(heartAlive[i], heartLightColour)};
    }
    return lights;
}

// Whether a ball of radius reach about centre touches the volume viewProjection sees: inside
// each of its six planes (Gribb and Hartmann's rows of the matrix) by at least -reach.
bool touchesView(const glm::mat4& viewProjection, const glm::vec3& centre, float reach)
{
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {1.0f, -1.0f}) {
            const glm::vec4 plane = rows[3] + side * rows[axis];
            const float length = glm::length(glm::vec3(plane));
            if (glm::dot(glm::vec3(plane), centre) + plane.w < -reach * length)
                return false;
        }
    return true;
}

// Whether any ground within reach of the point under position faces the eye, with the ground
// taken as a ball of planetRadius: a point of the ball shows when the eye stands above its
// horizon plane, and the pool spreads reach / planetRadius radians from its centre.
bool overTheHorizon(const glm::vec3& position, const glm::vec3& eye, float planetRadius)
{
    const float eyeDistance = glm::length(eye);
    if (planetRadius <= 0.0f || eyeDistance <= planetRadius || glm::length(position) <= 0.0f)
        return true;
    const float apart = std::acos(std::clamp(glm::dot(glm::normalize(position), eye / eyeDistance), -1.0f, 1.0f));
    const float nearest = std::max(apart - poolReach / planetRadius, 0.0f);
    return eyeDistance * std::cos(nearest) > planetRadius;
}

// The sea's radius in the world: no ground lies below it, so a ball of it hides no pool that shows.
// (A model's radius is half its box's diagonal, the sea ball's radius times the square root of 3.)
float seaLevel() { return water.getRadius() / std::sqrt(3.0f) * objectScale; }

// Sets the pools on shader, the lights chosen among lights; returns their slots as bits.
int setPools(Shader& shader, const std::vector<NightLight>& lights, const std::vector<int>& chosen)
{
    int slots = 0;
    for (int p = 0; p < static_cast<int>(chosen.size()); ++p) {
        shader.setVec3(lightUniform("pools", p, "Position"), lights[chosen[p]].position);
        shader.setVec3(lightUniform("pools", p, "Color"), lights[chosen[p]].colour);
        slots |= 1 << chosen[p];
    }
    shader.setFloat("poolReach", poolReach);
    shader.setInt("poolCount", static_cast<int>(chosen.size()));
    return slots;
}

} // namespace

std::vector<int> poolsInView(const std::vector<NightLight>& lights, const glm::mat4& viewProjection,
                             const glm::vec3& eye, float planetRadius)
{
    std::vector<int> chosen;
    for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
        const NightLight& light = lights[i];
        const bool lit = light.colour != glm::vec3(0.0f);
        if (lit && touchesView(viewProjection, light.position, poolReach) &&
            overTheHorizon(light.position, eye, planetRadius))
            chosen.push_back(i);
    }
    const auto nearer = [&](int a, int b) {
        return glm::distance(lights[a].position, eye) < glm::distance(lights[b].position, eye);
    };
    std::stable_sort(chosen.begin(), chosen.end(), nearer);
    if (chosen.size() > maxPools)
        chosen.resize(maxPools);
    return chosen;
}

// The game's light slots keep their names and colours; the pools, beside them, repeat the few
// lights shaded per pixel, and "pooledLights" tells the corner sum which slots to leave to them.
void setNightLights(Shader& shader, const glm::mat4& viewProjection, const glm::vec3& eye)
{
    const std::vector<NightLight> lights = itemLightsNow();
    for (int i = 0; i < itemLights; ++i) {
        shader.setVec3(lightUniform("lights", i, "Position"), lights[i].position);
        shader.setVec3(lightUniform("lights", i, "Color"), lights[i].colour);
    }
    shader.setVec3(lightUniform("lights", moonLight, "Position"), skyBodyPosition(1.0f));
    shader.setVec3(lightUniform("lights", moonLight, "Color"), skyLightColour);
    shader.setVec3(lightUniform("lights", sunLight, "Position"), skyBodyPosition(-1.0f));
    shader.setVec3(lightUniform("lights", sunLight, "Color"), skyLightColour);

    shader.setInt("pooledLights", setPools(shader, lights, poolsInView(lights, viewProjection, eye, seaLevel())));
    shader.setVec3("Color", glm::vec3(0.0f));
    shader.setInt("wireframe", polygonFill ? 0 : 1);
}

void setWaterPools(Shader& shader, const glm::mat4& viewProjection, const glm::vec3& eye)
{
    const std::vector<NightLight> lights = itemLightsNow();
    setPools(shader, lights, poolsInView(lights, viewProjection, eye, seaLevel()));
}
