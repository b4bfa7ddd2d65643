// The rules: touching a heart or diamond collects it and throws a burst of copies off the player;
// touching a tree, the mountain or the pyramid turns the planet back against the held keys.
#include "game/collisions.h"

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "state/app.h"
#include "state/game.h"
#include "input/controls.h"

namespace {

constexpr float itemTolerance = 0.3f;
constexpr float treeTolerance = 0.3f;
constexpr float mountainTolerance = 2.7f;
constexpr float pyramidTolerance = 3.0f;
constexpr int heartBurst = 1;
constexpr int diamondBurst = 2;

// The last "Player" record, or -1 when the pass made none.
int findPlayerRecord()
{
    int found = -1;
    for (std::size_t j = 0; j < boundingBoxes.size(); ++j) {
        if (boundingBoxes[j].getName() == "Player")
            found = static_cast<int>(j);
    }
    return found;
}

// A record whose index names no slot collects nothing.
void collect(bool (&alive)[10], int index, int burstKind)
{
    if (index < 0 || index >= 10)
        return;
    if (alive[index])
        alive[index] = false;
    particlesActive = true;
    spawnBurst(burstKind);
}

// Collects a heart or diamond the player touches; true when the record is an obstacle it touches.
bool applyItemRulesAndFindObstacle(const BoxRecord& playerBox, const BoxRecord& box)
{
    const std::string name = box.getName();
    if (name == "Heart" && intersects(playerBox, box, itemTolerance))
        collect(heartAlive, box.getIndex(), heartBurst);
    if (name == "Diamond" && intersects(playerBox, box, itemTolerance))
        collect(diamondAlive, box.getIndex(), diamondBurst);
    return (name == "Tree" && intersects(playerBox, box, treeTolerance)) ||
           (name == "Mountain" && intersects(playerBox, box, mountainTolerance)) ||
           (name == "Pyramid" && intersects(playerBox, box, pyramidTolerance));
}

} // namespace

void checkCollisions()
{
    if (worldPaused)
        return;
    const int playerIndex = findPlayerRecord();
    if (playerIndex < 0)
        return;
    const BoxRecord playerBox = boundingBoxes[playerIndex];
    for (std::size_t j = 0; j < boundingBoxes.size(); ++j) {
        if (applyItemRulesAndFindObstacle(playerBox, boundingBoxes[j]))
            undoRotation();
    }
}

bool checkCollisionsAlongPath()
{
    const int playerIndex = findPlayerRecord();
    if (playerIndex < 0)
        return false;
    const BoxRecord playerBox = boundingBoxes[playerIndex];
    bool blocked = false;
    for (std::size_t j = 0; j < boundingBoxes.size(); ++j)
        blocked |= applyItemRulesAndFindObstacle(playerBox, boundingBoxes[j]);
    return blocked;
}

// The burst's model is a copy of the item the scene loaded at start-up, taken by the first
// burst of its kind; every burst then holds ten copies of it. An import here would read the
// disk and upload to the GPU inside the frame of the collect, a hitch the player sees.
void spawnBurst(int kind)
{
    const bool ofHearts = kind == heartBurst;
    std::optional<Model>& source = ofHearts ? heartBurstSource : diamondBurstSource;
    std::vector<Model>& burst = ofHearts ? heartBurstModels : diamondBurstModels;
    if (!source)
        source = ofHearts ? hearts[0] : diamonds[0];

    particles.clear();
    particleModels.clear();
    burst.clear();
    for (int i = 0; i < particleCount; ++i) {
        particles.emplace_back();
        const Particle& p = particles.back();
        // A new particle sits at the offset zero, so each copy starts at the player.
        model = glm::translate(player.getModelMatrix(), glm::vec3(p.x, p.y, p.z));
        burst.push_back(*source);
        burst.back().setStartMatrix(model);
    }
    particleModels = burst;
}

// The exact opposite of the planet turn the keys make in player-camera mode; the sky's extra
// turn from A and D is not taken back.
void undoRotation()
{
    const float d = deltaTime * rotationSpeed;
    if (keyPressed(GLFW_KEY_W))
        worldAngleX -= d;
    if (keyPressed(GLFW_KEY_S))
        worldAngleX += d;
    if (keyPressed(GLFW_KEY_A))
        worldAngleZ += d;
    if (keyPressed(GLFW_KEY_D))
        worldAngleZ -= d;
}
