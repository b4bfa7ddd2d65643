// The planet's turn asked about angles it has not turned to: the answer writes nothing of the
// game's state, and it is where a real turn of the controls puts the planet and, placed by the
// scene, every tree and item on it, whether the turn lands on free ground, at a tree's foot or
// under a heart. The glide's choice of key asks it the same way.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "aids/glide.h"
#include "game/planet_turn.h"
#include "input/controls.h"
#include "scene/draw.h"
#include "state/aids.h"
#include "state/app.h"
#include "state/game.h"
#include "state/input.h"

namespace {

std::set<int> heldKeys;
int scriptedKey(int code) { return heldKeys.count(code) ? GLFW_PRESS : GLFW_RELEASE; }
int noButton(int) { return GLFW_RELEASE; }

constexpr float ground = 12.0f;       // the hand-made planet's radius, where the player stands
constexpr float frameSeconds = 0.1f;  // one frame's turn: 0.05 rad at the speed below
constexpr float speed = 0.5f;

// The point of the unturned planet that the angles bring under the player's feet, found by
// turning the feet back about z, y and x in that order (independently of the game's turn).
glm::vec3 pointBroughtUnderThePlayer(const PlanetAngles& a)
{
    const glm::vec3 feet(playerMatrix()[3]);
    glm::mat4 back = glm::rotate(glm::mat4(1.0f), -a.z, glm::vec3(0.0f, 0.0f, 1.0f));
    back = glm::rotate(back, -a.y, glm::vec3(0.0f, 1.0f, 0.0f));
    back = glm::rotate(back, -a.x, glm::vec3(1.0f, 0.0f, 0.0f));
    return glm::vec3(back * glm::vec4(feet, 1.0f));
}

// The angle between a point's direction and the player's axis, radians.
float offThePlayersAxis(const glm::vec3& point)
{
    const glm::vec3 axis = glm::normalize(glm::vec3(playerMatrix()[3]));
    return std::acos(glm::clamp(glm::dot(glm::normalize(point), axis), -1.0f, 1.0f));
}

// Every value a turn of the planet or a placement of the scene could write.
struct Placement {
    float x, y, z;
    glm::mat4 rotation, scratch, world, player, tree, heart, diamond;
    bool operator==(const Placement& o) const
    {
        return x == o.x && y == o.y && z == o.z && rotation == o.rotation && scratch == o.scratch &&
               world == o.world && player == o.player && tree == o.tree && heart == o.heart && diamond == o.diamond;
    }
};

Placement placementNow()
{
    return {worldAngleX, worldAngleY, worldAngleZ, worldRotation, model, world.getModelMatrix(),
            player.getModelMatrix(), trees[0].getModelMatrix(), hearts[0].getModelMatrix(),
            diamonds[0].getModelMatrix()};
}

glm::mat4 standingAt(const glm::vec3& foot) { return glm::translate(glm::mat4(1.0f), foot); }

enum class Landing { freeGround, tree, heart };

class PlanetTurnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedTrees = trees;
        savedHeart = hearts[0];
        savedDiamond = diamonds[0];
        trees.assign(1, Model());
        standAtTheStart();
    }

    void TearDown() override
    {
        trees = savedTrees;
        hearts[0] = savedHeart;
        diamonds[0] = savedDiamond;
    }

    // Player camera, no key down, the planet's far side holding the tree and the items.
    void standAtTheStart()
    {
        heldKeys.clear();
        keyStateReader = scriptedKey;
        buttonStateReader = noButton;
        worldCamera.setName("world");
        playerCamera.setName("player");
        camera = playerCamera;
        worldPaused = false;
        heartAlive[0] = true;
        deltaTime = frameSeconds;
        rotationSpeed = speed;
        playerHeight = ground;
        worldAngleY = 0.0f;
        spinRotation = glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(0.0f, 1.0f, 0.0f));
        // Far from every turn below: on the planet's far side.
        trees[0].setStartMatrix(standingAt({0.0f, -ground, 0.0f}));
        hearts[0].setStartMatrix(standingAt({0.0f, -ground, 0.5f}));
        diamonds[0].setStartMatrix(standingAt({0.5f, -ground, 0.0f}));
    }

private:
    std::vector<Model> savedTrees;
    Model savedHeart;
    Model savedDiamond;
};

TEST_F(PlanetTurnTest, AnsweringWritesNothingAndAgreesWithARealTurnOfTheControls)
{
    const float step = frameSeconds * speed;
    struct Case {
        const char* what;
        PlanetAngles from;
        std::set<int> keys;
        glm::vec2 turn;  // along x and z, in steps
        Landing landsOn;  // whose foot the turn brings under the player
    };
    const Case cases[] = {
        {"onto free ground", {0.3f, 0.0f, -0.2f}, {GLFW_KEY_W}, {1.0f, 0.0f}, Landing::freeGround},
        {"into a tree", {0.5f, 0.0f, 0.4f}, {GLFW_KEY_D}, {0.0f, 1.0f}, Landing::tree},
        {"onto a heart", {-0.7f, 0.0f, 1.1f}, {GLFW_KEY_S, GLFW_KEY_A}, {-1.0f, -1.0f}, Landing::heart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlanetAngles asked{c.from.x + c.turn.x * step, 0.0f, c.from.z + c.turn.y * step};
        standAtTheStart();
        Model* landing = c.landsOn == Landing::tree ? &trees[0] : c.landsOn == Landing::heart ? &hearts[0] : nullptr;
        if (landing != nullptr)
            landing->setStartMatrix(standingAt(glm::normalize(pointBroughtUnderThePlayer(asked)) * ground));
        worldAngleX = c.from.x;
        worldAngleZ = c.from.z;
        placeScene();

        // Asked first: where the turn would put the planet and the tree's and heart's feet.
        const Placement before = placementNow();
        const glm::mat4 rotation = planetRotationAt(asked);
        const glm::vec3 treeFoot = planetPointAt(glm::vec3(trees[0].getStartMatrix()[3]), asked);
        const glm::vec3 heartFoot = planetPointAt(glm::vec3(hearts[0].getStartMatrix()[3]), asked);
        EXPECT_TRUE(placementNow() == before) << "asking turned the planet or placed a model";
        EXPECT_EQ(planetAnglesNow().x, c.from.x);
        EXPECT_EQ(planetAnglesNow().z, c.from.z);

        // Then turned for real, by the keys through the controls, and placed by the scene.
        heldKeys = c.keys;
        processInput();
        heldKeys.clear();
        placeScene();
        EXPECT_FLOAT_EQ(worldAngleX, asked.x);
        EXPECT_FLOAT_EQ(worldAngleZ, asked.z);
        const float close = 1e-5f * ground;
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row) {
                EXPECT_NEAR(worldRotation[col][row], rotation[col][row], 1e-6f);
                EXPECT_NEAR(trees[0].getModelMatrix()[col][row], (rotation * trees[0].getStartMatrix())[col][row], close);
                EXPECT_NEAR(hearts[0].getModelMatrix()[col][row],
                            (rotation * hearts[0].getStartMatrix() * spinRotation)[col][row], close);
            }
        }
        EXPECT_LT(glm::length(glm::vec3(trees[0].getModelMatrix()[3]) - treeFoot), close);
        EXPECT_LT(glm::length(glm::vec3(hearts[0].getModelMatrix()[3]) - heartFoot), close);

        // The case is what it says: the turn ends with that foot under the player, and no other.
        const float under = 1e-3f;
        EXPECT_EQ(offThePlayersAxis(treeFoot) < under, c.landsOn == Landing::tree) << offThePlayersAxis(treeFoot);
        EXPECT_EQ(offThePlayersAxis(heartFoot) < under, c.landsOn == Landing::heart) << offThePlayersAxis(heartFoot);
    }
}

// The glide tries turns it does not take to find the key that leads nearer the item; the
// planet stays where it stands, and the key is the one whose turn brings the item under.
TEST_F(PlanetTurnTest, TheGlidesChoiceOfKeyTurnsNothing)
{
    const float step = frameSeconds * speed;
    struct Case { int key; glm::vec2 turn; };
    const Case cases[] = {
        {GLFW_KEY_W, {1.0f, 0.0f}}, {GLFW_KEY_S, {-1.0f, 0.0f}}, {GLFW_KEY_D, {0.0f, 1.0f}}, {GLFW_KEY_A, {0.0f, -1.0f}},
    };
    const PlanetAngles from{0.2f, 0.0f, -0.3f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const PlanetAngles there{from.x + c.turn.x * step, 0.0f, from.z + c.turn.y * step};
        hearts[0].setStartMatrix(standingAt(glm::normalize(pointBroughtUnderThePlayer(there)) * ground));
        guidedItem = 0;
        worldAngleX = from.x;
        worldAngleZ = from.z;
        placeScene();
        const Placement before = placementNow();
        EXPECT_EQ(keyTowardGuidedItem(), c.key);
        EXPECT_TRUE(placementNow() == before) << "the glide's question turned the planet or placed a model";
    }
}

} // namespace
