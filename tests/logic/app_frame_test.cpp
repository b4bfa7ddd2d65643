// The state-changing steps of a frame: the jump, the sky and collectible animation, the counts.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/frame.h"
#include "state/app.h"
#include "input/controls.h"
#include "state/input.h"

namespace {

// Every value these steps read or write, saved before each test and put back after it.
float* const frameFloats[] = {
    &deltaTime, &groundHeight, &playerHeight, &jumpPeak, &jumpStep,
    &orbitAngle, &waterAngle, &spinAngle, &rotationSpeed,
};
bool* const frameFlags[] = {&jumping, &jumpFalling, &f3KeyLatch, &f7KeyLatch};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (float* f : frameFloats)
            savedFloats.push_back(*f);
        for (bool* f : frameFlags)
            savedFlags.push_back(*f);
    }

    void TearDown() override
    {
        for (size_t i = 0; i < std::size(frameFloats); ++i)
            *frameFloats[i] = savedFloats[i];
        for (size_t i = 0; i < std::size(frameFlags); ++i)
            *frameFlags[i] = savedFlags[i];
        orbitRotation = savedOrbit;
        spinRotation = savedSpin;
        std::copy(std::begin(savedHearts), std::end(savedHearts), heartAlive);
        std::copy(std::begin(savedDiamonds), std::end(savedDiamonds), diamondAlive);
        heartsLeft = savedHeartsLeft;
        diamondsLeft = savedDiamondsLeft;
    }

    // Standing on the ground at height 5, as after scene set-up.
    void standOnGround()
    {
        groundHeight = 5.0f;
        playerHeight = 5.0f;
        jumpPeak = 5.7f;
        jumping = false;
        jumpFalling = false;
    }

private:
    std::vector<float> savedFloats;
    std::vector<bool> savedFlags;
    glm::mat4 savedOrbit = orbitRotation;
    glm::mat4 savedSpin = spinRotation;
    std::vector<bool> savedHearts = std::vector<bool>(std::begin(heartAlive), std::end(heartAlive));
    std::vector<bool> savedDiamonds =
        std::vector<bool>(std::begin(diamondAlive), std::end(diamondAlive));
    int savedHeartsLeft = heartsLeft;
    int savedDiamondsLeft = diamondsLeft;
};

struct JumpFrame {
    float height;
    bool jumping;
    bool falling;
};

TEST_F(FrameTest, JumpRisesOvershootsThePeakFallsSinksOneStepAndLands)
{
    standOnGround();
    jumping = true;
    deltaTime = 0.25f;  // a binary fraction: the heights below are exact
    const JumpFrame frames[] = {
        {5.25f, true, false}, {5.5f, true, false},
        {5.75f, true, false},  // the last rise passes the peak of 5.7
        {5.5f, true, true},   {5.25f, true, true},
        {5.0f, true, true},    // exactly on the ground is not below it
        {4.75f, true, true},   // drawn one step below the ground
        {5.0f, false, false},  // then snapped back
        {5.0f, false, false},  // and idle
    };
    for (const JumpFrame& f : frames) {
        stepJump();
        EXPECT_FLOAT_EQ(playerHeight, f.height);
        EXPECT_EQ(jumping, f.jumping);
        EXPECT_EQ(jumpFalling, f.falling);
    }
    EXPECT_FLOAT_EQ(jumpStep, 0.25f);
}

TEST_F(FrameTest, IdlePlayerDoesNotMove)
{
    standOnGround();
    jumpStep = -1.0f;
    deltaTime = 0.25f;
    stepJump();
    EXPECT_EQ(playerHeight, 5.0f);
    EXPECT_EQ(jumpStep, -1.0f);
}

TEST_F(FrameTest, FrameLongerThanTheRiseCarriesPastThePeakInOneStep)
{
    standOnGround();
    jumping = true;
    deltaTime = 1.0f;
    stepJump();
    EXPECT_FLOAT_EQ(playerHeight, 6.0f);
    EXPECT_FALSE(jumpFalling);
    stepJump();
    EXPECT_FLOAT_EQ(playerHeight, 5.0f);
    EXPECT_TRUE(jumpFalling);
}

// Space down; every other key and both mouse buttons up.
int spaceOnly(int code) { return code == GLFW_KEY_SPACE ? GLFW_PRESS : GLFW_RELEASE; }

// Input comes before the jump step, so Space moves the player in its own frame; held through
// the jump it changes nothing until the landing, and the frame after that starts a new jump.
TEST_F(FrameTest, SpaceHeldThroughAJumpStartsTheNextOnlyAfterLanding)
{
    const KeyStateReader savedKeyReader = keyStateReader;
    const KeyStateReader savedButtonReader = buttonStateReader;
    const Camera savedCamera = camera;
    const std::string worldName = worldCamera.getName();
    const std::string playerName = playerCamera.getName();
    worldCamera.setName("world");
    playerCamera.setName("player");
    camera = playerCamera;
    keyStateReader = spaceOnly;
    buttonStateReader = spaceOnly;

    standOnGround();
    deltaTime = 0.5f;
    std::vector<float> heights;
    for (int i = 0; i < 7; ++i) {
        processInput();
        stepJump();
        heights.push_back(playerHeight);
    }

    keyStateReader = savedKeyReader;
    buttonStateReader = savedButtonReader;
    camera = savedCamera;
    worldCamera.setName(worldName);
    playerCamera.setName(playerName);
    const std::vector<float> expected = {5.5f, 6.0f, 5.5f, 5.0f, 4.5f, 5.0f, 5.5f};
    EXPECT_EQ(heights, expected);
    EXPECT_TRUE(jumping);
    EXPECT_FALSE(jumpFalling);
}

struct SkyCase {
    float deltaTime;
    float rotationSpeed;
};

TEST_F(FrameTest, SkyMatricesUseTheAnglesBeforeTheirIncrement)
{
    const SkyCase cases[] = {{0.5f, 0.5f}, {0.25f, 1.0f}, {2.0f, 0.0f}};
    for (const SkyCase& c : cases) {
        deltaTime = c.deltaTime;
        rotationSpeed = c.rotationSpeed;
        orbitAngle = 1.0f;
        waterAngle = 2.0f;
        spinAngle = 3.0f;
        const float step = c.deltaTime * c.rotationSpeed;
        for (int frame = 0; frame < 2; ++frame) {
            const float orbitBefore = orbitAngle;
            const float spinBefore = spinAngle;
            animateSky();
            EXPECT_EQ(orbitRotation, glm::rotate(glm::mat4(1.0f), orbitBefore, glm::vec3(0, 0, 1)));
            EXPECT_EQ(spinRotation, glm::rotate(glm::mat4(1.0f), spinBefore, glm::vec3(0, 1, 0)));
        }
        EXPECT_FLOAT_EQ(orbitAngle, 1.0f + 2.0f * step);
        EXPECT_FLOAT_EQ(waterAngle, 2.0f + step);  // half the rate of the others
        EXPECT_FLOAT_EQ(spinAngle, 3.0f + 2.0f * step);
    }
}

TEST_F(FrameTest, CountsAreRecountedFromTheAliveFlags)
{
    struct Case { int hearts; int diamonds; };
    const Case cases[] = {{10, 10}, {3, 7}, {0, 1}, {0, 0}};
    for (const Case& c : cases) {
        for (int i = 0; i < 10; ++i) {
            heartAlive[i] = i < c.hearts;
            diamondAlive[9 - i] = i < c.diamonds;  // from the other end: every index counts
        }
        heartsLeft = 99;
        diamondsLeft = 99;
        countCollectibles();
        EXPECT_EQ(heartsLeft, c.hearts);
        EXPECT_EQ(diamondsLeft, c.diamonds);
    }
}

} // namespace

namespace {

// A frame is named only past the threshold, with its length to a tenth and every program of its
// passes in pass order.
TEST(SlowFrame, OnlyAFrameOverTheThresholdIsNamedWithItsPrograms)
{
    const std::vector<std::string> programs = {"Shader/ShadowMappingDepth.vert, Shader/ShadowMappingDepth.frag",
                                               "Shader/ShadowMapping.vert, Shader/ShadowMapping.frag"};
    const struct {
        double seconds;
        std::string line;
    } cases[] = {
        {0.02, ""},
        {slowFrameSeconds, ""},
        {12.34, "Slow frame: 12.3 s; its passes drew with Shader/ShadowMappingDepth.vert, "
                "Shader/ShadowMappingDepth.frag; Shader/ShadowMapping.vert, Shader/ShadowMapping.frag"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slowFrameLine(c.seconds, programs), c.line) << c.seconds;
}

} // namespace
