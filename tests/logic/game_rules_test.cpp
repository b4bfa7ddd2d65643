// The collision rules on hand-made box records (collect, burst, obstacles turning the planet
// back against the held keys, malformed record lists) and the particles of a burst.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "state/app.h"
#include "game/collisions.h"
#include "state/game.h"
#include "state/input.h"

namespace {

std::set<int> heldKeys;
int scriptedKey(int code) { return heldKeys.count(code) ? GLFW_PRESS : GLFW_RELEASE; }

// An item stand-in that needs no file and no OpenGL: bursts copy it instead of importing.
Model namedModel(const std::string& name)
{
    Model m;
    m.setName(name);
    return m;
}

// The touch test compares only the player's maximum corner with the other record's minimum
// corner, so each record is built around that one point; the other corner is far away.
const glm::vec3 farAway(100.0f, -100.0f, 100.0f);
BoxRecord playerAt(glm::vec3 maxCorner) { return BoxRecord("Player", farAway, maxCorner, -1); }
BoxRecord recordAt(const std::string& name, glm::vec3 minCorner, int index = -1)
{
    return BoxRecord(name, minCorner, farAway, index);
}

const glm::vec3 playerPoint(1.0f, 1.0f, 1.0f);
const glm::vec3 touching(1.25f, 0.875f, 1.0f);  // within 0.3 on every axis
const glm::vec3 missing(1.5f, 1.0f, 1.0f);      // 0.5 off on x

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::copy(std::begin(heartAlive), std::end(heartAlive), savedHearts);
        std::copy(std::begin(diamondAlive), std::end(diamondAlive), savedDiamonds);
        std::fill(std::begin(heartAlive), std::end(heartAlive), true);
        std::fill(std::begin(diamondAlive), std::end(diamondAlive), true);
        keyStateReader = scriptedKey;
        heldKeys.clear();
        worldAngleX = 0.0f;
        worldAngleZ = 0.0f;
        deltaTime = 0.02f;
        rotationSpeed = 0.5f;
        particlesActive = false;
        particles.clear();
        particleModels.clear();
        heartBurstModels.clear();
        diamondBurstModels.clear();
        heartBurstSource = namedModel("Heart");
        diamondBurstSource = namedModel("Diamond");
        player.setModelMatrix(playerMatrix);
        boundingBoxes.clear();
    }

    void TearDown() override
    {
        std::copy(std::begin(savedHearts), std::end(savedHearts), heartAlive);
        std::copy(std::begin(savedDiamonds), std::end(savedDiamonds), diamondAlive);
        keyStateReader = savedReader;
        worldAngleX = savedAngleX;
        worldAngleZ = savedAngleZ;
        deltaTime = savedDelta;
        rotationSpeed = savedSpeed;
        particlesActive = false;
        particles.clear();
        particleModels.clear();
        heartBurstModels.clear();
        diamondBurstModels.clear();
        heartBurstSource.reset();
        diamondBurstSource.reset();
        player = Model();
        boundingBoxes.clear();
    }

    bool allAlive() const
    {
        return std::all_of(std::begin(heartAlive), std::end(heartAlive), [](bool b) { return b; }) &&
               std::all_of(std::begin(diamondAlive), std::end(diamondAlive), [](bool b) { return b; });
    }

    const glm::mat4 playerMatrix = glm::translate(glm::rotate(glm::mat4(1.0f), 0.3f, glm::vec3(1, 0, 0)),
                                                  glm::vec3(0.0f, 12.0f, 0.0f));

private:
    bool savedHearts[10] = {};
    bool savedDiamonds[10] = {};
    KeyStateReader savedReader = keyStateReader;
    float savedAngleX = worldAngleX;
    float savedAngleZ = worldAngleZ;
    float savedDelta = deltaTime;
    float savedSpeed = rotationSpeed;
};

TEST_F(RulesTest, TouchingAnItemCollectsItAndThrowsABurstOfItsKind)
{
    struct Case { const char* name; bool* alive; std::vector<Model>* burst; std::vector<Model>* other; };
    const Case cases[] = {
        {"Heart", heartAlive, &heartBurstModels, &diamondBurstModels},
        {"Diamond", diamondAlive, &diamondBurstModels, &heartBurstModels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        boundingBoxes = {recordAt(c.name, missing, 2), playerAt(playerPoint), recordAt(c.name, touching, 3)};
        checkCollisions();

        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(c.alive[i], i != 3) << "item " << i;
        EXPECT_TRUE(particlesActive);
        ASSERT_EQ(particles.size(), 10u);
        ASSERT_EQ(c.burst->size(), 10u);
        EXPECT_TRUE(c.other->empty());
        ASSERT_EQ(particleModels.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(particleModels[i].getName(), c.name);
            // Every copy starts where the player stands, the particle offsets all zero.
            EXPECT_EQ(particleModels[i].getStartMatrix(), playerMatrix);
            EXPECT_EQ((*c.burst)[i].getStartMatrix(), playerMatrix);
            EXPECT_EQ(particles[i].x, 0.0f);
            EXPECT_EQ(particles[i].z, 0.0f);
        }
        // The records are not touched by the rules: the next scene pass drops the item.
        EXPECT_EQ(boundingBoxes.size(), 3u);
        TearDown();
    }
}

TEST_F(RulesTest, EveryCollectReplacesTheWholeBurst)
{
    boundingBoxes = {playerAt(playerPoint), recordAt("Heart", touching, 0), recordAt("Heart", touching, 1)};
    checkCollisions();  // two collects in one pass: the second burst replaces the first
    EXPECT_FALSE(heartAlive[0]);
    EXPECT_FALSE(heartAlive[1]);
    EXPECT_EQ(particles.size(), 10u);
    EXPECT_EQ(heartBurstModels.size(), 10u);

    // The item's flag is already down, yet a touch still restarts the burst.
    particles[0].life = -1000.0f;
    checkCollisions();
    EXPECT_EQ(heartBurstModels.size(), 10u);
    EXPECT_EQ(particleModels.size(), 10u);
    EXPECT_GT(particles[0].life, -500.0f);

    boundingBoxes = {playerAt(playerPoint), recordAt("Diamond", touching, 9)};
    checkCollisions();
    EXPECT_EQ(particleModels[0].getName(), "Diamond");
    EXPECT_EQ(heartBurstModels.size(), 10u);  // the other kind's list stays as it was
}

TEST_F(RulesTest, RecordsThatMustChangeNothing)
{
    struct Case { const char* what; std::vector<BoxRecord> records; };
    const Case cases[] = {
        {"no player record", {recordAt("Heart", touching, 0), recordAt("Tree", touching, 0),
                              recordAt("Pyramid", touching)}},
        {"heart index 10", {playerAt(playerPoint), recordAt("Heart", touching, 10)}},
        {"heart index -1", {playerAt(playerPoint), recordAt("Heart", touching, -1)}},
        {"diamond index 1000", {playerAt(playerPoint), recordAt("Diamond", touching, 1000)}},
        {"diamond index -7", {playerAt(playerPoint), recordAt("Diamond", touching, -7)}},
        {"names compared whole and case-sensitive",
         {playerAt(playerPoint), recordAt("heart", touching, 0), recordAt("Hearts", touching, 0),
          recordAt("tree", touching, 0), recordAt("World", touching), recordAt("Moon", touching),
          recordAt("Sun", touching), recordAt("Water", touching), recordAt("cube", touching)}},
        {"out of tolerance", {playerAt(playerPoint), recordAt("Heart", missing, 0),
                              recordAt("Tree", missing, 0)}},
        // Only the player's maximum meets the other's minimum: this pair is the wrong way round.
        {"corners the wrong way round",
         {BoxRecord("Player", touching, glm::vec3(9.0f), -1), BoxRecord("Heart", glm::vec3(-9.0f), playerPoint, 0)}},
        // The last player record is the player: here the first one touches, the last does not.
        {"an earlier player record", {playerAt(playerPoint), recordAt("Heart", touching, 4),
                                      recordAt("Tree", touching, 4), playerAt(glm::vec3(50.0f))}},
    };
    heldKeys = {GLFW_KEY_W, GLFW_KEY_D};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boundingBoxes = c.records;
        checkCollisions();
        EXPECT_TRUE(allAlive());
        EXPECT_FALSE(particlesActive);
        EXPECT_TRUE(particles.empty());
        EXPECT_TRUE(particleModels.empty());
        EXPECT_EQ(worldAngleX, 0.0f);
        EXPECT_EQ(worldAngleZ, 0.0f);
    }
}

TEST_F(RulesTest, ObstaclesTurnThePlanetBackForEveryHeldMovementKey)
{
    const float d = 0.02f * 0.5f;
    struct Case { std::set<int> keys; float speed; float angleX, angleZ; };
    const Case cases[] = {
        {{GLFW_KEY_W}, 0.5f, -d, 0.0f},
        {{GLFW_KEY_S}, 0.5f, d, 0.0f},
        {{GLFW_KEY_A}, 0.5f, 0.0f, d},
        {{GLFW_KEY_D}, 0.5f, 0.0f, -d},
        {{GLFW_KEY_W, GLFW_KEY_D}, 0.5f, -d, -d},
        {{GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_A}, 0.5f, 0.0f, d},
        {{}, 0.5f, 0.0f, 0.0f},                              // no key: the contact simply stays
        {{GLFW_KEY_SPACE, GLFW_KEY_UP}, 0.5f, 0.0f, 0.0f},   // only W, A, S, D count
        {{GLFW_KEY_W, GLFW_KEY_A}, 0.0f, 0.0f, 0.0f},        // a halted planet is not turned back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys.size() << " keys, speed " << c.speed);
        heldKeys = c.keys;
        rotationSpeed = c.speed;
        worldAngleX = 0.0f;
        worldAngleZ = 0.0f;
        boundingBoxes = {recordAt("Tree", touching, 6), playerAt(playerPoint)};
        checkCollisions();
        EXPECT_FLOAT_EQ(worldAngleX, c.angleX);
        EXPECT_FLOAT_EQ(worldAngleZ, c.angleZ);
    }
}

TEST_F(RulesTest, EachTouchedObstacleTurnsThePlanetBackOnce)
{
    heldKeys = {GLFW_KEY_S};
    boundingBoxes = {playerAt(playerPoint), recordAt("Tree", touching, 1), recordAt("Tree", touching, 8),
                     recordAt("Tree", missing, 2)};
    checkCollisions();
    EXPECT_FLOAT_EQ(worldAngleX, 2.0f * 0.02f * 0.5f);
    EXPECT_TRUE(allAlive());
}

// Obstacles differ only in how near the player must come.
TEST_F(RulesTest, ToleranceOfEachObstacleAtADistanceOfTwoPointEight)
{
    struct Case { const char* name; bool blocks; };
    const Case cases[] = {{"Tree", false}, {"Mountain", false}, {"Pyramid", true}};
    heldKeys = {GLFW_KEY_W};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        worldAngleX = 0.0f;
        boundingBoxes = {playerAt(glm::vec3(0.0f)), recordAt(c.name, glm::vec3(2.8f, 0.1f, -0.1f))};
        checkCollisions();
        EXPECT_EQ(worldAngleX != 0.0f, c.blocks);
        // Every obstacle blocks once close enough on every axis.
        worldAngleX = 0.0f;
        boundingBoxes = {playerAt(glm::vec3(0.0f)), recordAt(c.name, glm::vec3(0.2f, 0.1f, -0.1f))};
        checkCollisions();
        EXPECT_FLOAT_EQ(worldAngleX, -0.01f);
    }
    worldAngleX = 0.0f;
    boundingBoxes = {playerAt(glm::vec3(0.0f)), recordAt("Mountain", glm::vec3(2.6f, 0.0f, 0.0f))};
    checkCollisions();
    EXPECT_FLOAT_EQ(worldAngleX, -0.01f);
}

TEST(Particle, StartsAtThePlayerWithALifeFromMinus499To500)
{
    bool sawDead = false;
    bool sawAlive = false;
    for (int n = 0; n < 3000; ++n) {
        const Particle p;
        ASSERT_GE(p.life, -499.0f);
        ASSERT_LE(p.life, 500.0f);
        ASSERT_EQ(p.life, std::floor(p.life));
        sawDead |= p.life <= 0.0f;
        sawAlive |= p.life > 0.0f;
        ASSERT_EQ(p.fade, 1.0f);
        ASSERT_EQ(glm::vec3(p.x, p.y, p.z), glm::vec3(0.0f));
        ASSERT_TRUE(p.active);
    }
    EXPECT_TRUE(sawDead);
    EXPECT_TRUE(sawAlive);
}

TEST(Particle, DriftsAwayOneStepOrNoneOnEachAxisPerUpdate)
{
    Particle p;
    p.step = 0.25f;
    const float startLife = p.life;
    bool movedX = false;
    bool movedY = false;
    bool movedZ = false;
    for (int n = 1; n <= 200; ++n) {
        const Particle before = p;
        p.update();
        ASSERT_EQ(p.life, startLife - static_cast<float>(n));
        const float dx = p.x - before.x;
        const float dy = p.y - before.y;
        const float dz = before.z - p.z;
        for (float d : {dx, dy, dz})
            ASSERT_TRUE(d == 0.0f || d == 0.25f) << "update " << n << " moved by " << d;
        movedX |= dx > 0.0f;
        movedY |= dy > 0.0f;
        movedZ |= dz > 0.0f;
        ASSERT_TRUE(p.active);  // never cleared, also after life runs out
    }
    EXPECT_TRUE(movedX && movedY && movedZ);
}

} // namespace
