// P pauses: the frame's time step is zero while paused, the planet does not turn under held keys,
// no jump starts, the sky, the jump and the round's clock stand still, nothing is collected, and
// every step goes on as before once P is pressed again.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <set>
#include <string>

#include "state/aids.h"
#include "game/pause.h"
#include "aids/round.h"
#include "app/frame.h"
#include "state/app.h"
#include "game/collisions.h"
#include "state/game.h"
#include "input/controls.h"
#include "state/input.h"

namespace {

std::set<int> heldKeys;
int scriptedKey(int code) { return heldKeys.count(code) ? GLFW_PRESS : GLFW_RELEASE; }
int noButton(int) { return GLFW_RELEASE; }

// Everything a paused frame must leave alone, read in one go.
struct WorldState {
    float angleX, angleZ, orbit, water, spin, height, roundClock;
    bool jumping, falling;
    bool operator==(const WorldState& o) const
    {
        return angleX == o.angleX && angleZ == o.angleZ && orbit == o.orbit && water == o.water && spin == o.spin &&
               height == o.height && roundClock == o.roundClock && jumping == o.jumping && falling == o.falling;
    }
};

WorldState worldNow()
{
    return {worldAngleX, worldAngleZ, orbitAngle, waterAngle, spinAngle, playerHeight, roundSeconds, jumping,
            jumpFalling};
}

class PauseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        keyStateReader = scriptedKey;
        buttonStateReader = noButton;
        heldKeys.clear();
        worldCamera.setName("world");
        playerCamera.setName("player");
        camera = playerCamera;
        worldPaused = false;
        pKeyLatch = false;
        rotationSpeed = 0.5f;
        groundHeight = playerHeight = 5.0f;
        jumpPeak = 5.7f;
        jumping = jumpFalling = false;
        worldAngleX = worldAngleZ = 0.0f;
        roundSeconds = 0.0f;
        roundWon = false;
        std::fill(std::begin(heartAlive), std::end(heartAlive), true);
        std::fill(std::begin(diamondAlive), std::end(diamondAlive), true);
    }

    void TearDown() override
    {
        keyStateReader = savedKeys;
        buttonStateReader = savedButtons;
        camera = savedCamera;
        worldCamera.setName(savedWorldName);
        playerCamera.setName(savedPlayerName);
        worldPaused = false;
        pKeyLatch = false;
        deltaTime = savedDelta;
        rotationSpeed = savedSpeed;
        groundHeight = savedGround;
        playerHeight = savedHeight;
        jumpPeak = savedPeak;
        jumping = jumpFalling = false;
        worldAngleX = worldAngleZ = 0.0f;
        orbitAngle = savedOrbit;
        waterAngle = savedWater;
        spinAngle = savedSpin;
        roundSeconds = 0.0f;
        roundWon = false;
        boundingBoxes.clear();
        particles.clear();
        particleModels.clear();
        heartBurstModels.clear();
        diamondBurstModels.clear();
        heartBurstSource.reset();
        diamondBurstSource.reset();
        particlesActive = false;
    }

    // The steps of a frame that move the world, in the frame's order, at a fixed clock step.
    void playFrame(const std::set<int>& keys, float seconds = 0.05f)
    {
        heldKeys = keys;
        deltaTime = seconds;
        holdWorldWhilePaused();
        processInput();
        stepJump();
        animateSky();
        updateRound();
    }

private:
    KeyStateReader savedKeys = keyStateReader;
    KeyStateReader savedButtons = buttonStateReader;
    Camera savedCamera = camera;
    std::string savedWorldName = worldCamera.getName();
    std::string savedPlayerName = playerCamera.getName();
    float savedDelta = deltaTime, savedSpeed = rotationSpeed, savedGround = groundHeight;
    float savedHeight = playerHeight, savedPeak = jumpPeak;
    float savedOrbit = orbitAngle, savedWater = waterAngle, savedSpin = spinAngle;
};

TEST_F(PauseTest, PFlipsThePauseOncePerPress)
{
    struct Frame {
        bool pHeld;
        bool paused;
    };
    // A held P pauses once; released and pressed again it goes on; a tap between two frames
    // (sticky keys read it pressed once) counts like any press.
    const Frame frames[] = {{false, false}, {true, true}, {true, true}, {true, true}, {false, true},
                            {true, false},  {false, false}, {true, true}, {false, true}, {true, false}};
    int n = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE("frame " + std::to_string(n++));
        playFrame(f.pHeld ? std::set<int>{GLFW_KEY_P} : std::set<int>{});
        EXPECT_EQ(worldPaused, f.paused);
        EXPECT_EQ(deltaTime, f.paused ? 0.0f : 0.05f) << "a paused frame has no time step";
    }
}

TEST_F(PauseTest, NothingMovesWhilePausedAndEverythingGoesOnAfter)
{
    const std::set<int> everyWorldKey{GLFW_KEY_W, GLFW_KEY_D, GLFW_KEY_SPACE};
    struct Case {
        const char* name;
        bool midJump;
    };
    for (const Case& c : {Case{"standing", false}, Case{"in mid-jump", true}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        playFrame({});
        if (c.midJump) {
            playFrame({GLFW_KEY_SPACE});
            playFrame({});
            ASSERT_TRUE(jumping);
        }
        playFrame({GLFW_KEY_P});
        const WorldState paused = worldNow();
        for (int i = 0; i < 40; ++i)
            playFrame(everyWorldKey, 0.25f);  // ten seconds of held keys
        EXPECT_TRUE(worldNow() == paused) << "the world moved while paused";
        EXPECT_EQ(jumping, c.midJump) << "a jump started while paused";

        playFrame({GLFW_KEY_P}, 0.05f);  // goes on: this frame counts its own time only
        EXPECT_FALSE(worldPaused);
        EXPECT_NEAR(orbitAngle - paused.orbit, 0.05f * rotationSpeed, 1e-5f) << "the sky leapt on going on";
        EXPECT_NEAR(roundSeconds - paused.roundClock, 0.05f, 1e-5f) << "the round's clock counted the pause";
        EXPECT_NEAR(playerHeight, paused.height + (c.midJump ? 0.05f : 0.0f), 1e-5f);
        playFrame(everyWorldKey);
        EXPECT_GT(worldAngleX, paused.angleX) << "W no longer turns the planet";
        EXPECT_GT(worldAngleZ, paused.angleZ) << "D no longer turns the planet";
        EXPECT_TRUE(jumping);
        TearDown();
    }
}

TEST_F(PauseTest, AnItemTouchedWhilePausedStaysUntilTheGameGoesOn)
{
    // The touch test compares the player's maximum corner with the item's minimum corner.
    const glm::vec3 far(100.0f, -100.0f, 100.0f);
    const glm::vec3 corner(1.0f, 1.0f, 1.0f);
    heartBurstSource = Model();
    diamondBurstSource = Model();
    for (const char* kind : {"Heart", "Diamond"}) {
        SCOPED_TRACE(kind);
        bool* alive = std::string(kind) == "Heart" ? heartAlive : diamondAlive;
        boundingBoxes = {BoxRecord("Player", far, corner, -1), BoxRecord(kind, corner, far, 4)};
        worldPaused = true;
        checkCollisions();
        EXPECT_TRUE(alive[4]) << "collected while paused";
        worldPaused = false;
        checkCollisions();
        EXPECT_FALSE(alive[4]) << "the same touch after the pause collects it";
    }
}

} // namespace
