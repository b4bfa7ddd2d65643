// The game's state before start-up: every setting, tuning value and matrix at its default.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "state/app.h"
#include "state/input.h"

namespace {

// Each test here reads the globals as they stand when it runs, so it holds only while every test
// that changes them puts them back, as the other fixtures' TearDown methods do.
TEST(StartState, SettingsStartInDayModeWithEverythingOn)
{
    // Each value is copied when the table is built, and the name travels with it, so a failing row
    // names its setting.
    struct Setting { const char* name; bool value; bool expected; };
    const Setting settings[] = {
        {"nightMode", nightMode, false},         {"bloomOn", bloomOn, true},
        {"directionalShadow", directionalShadow, true}, {"shadowsOn", shadowsOn, true},
        {"blendingOn", blendingOn, true},        {"frameTimeOn", frameTimeOn, false},
        {"polygonFill", polygonFill, true},      {"showBoundingBoxes", showBoundingBoxes, false},
        {"frustumCullingOn", frustumCullingOn, true}, {"nearestSampling", nearestSampling, true},
        {"mipMapping", mipMapping, true},
    };
    // Every row is checked even after one fails, and the streamed name says which one it was.
    for (const Setting& s : settings)
        EXPECT_EQ(s.value, s.expected) << s.name;
}

TEST(StartState, TuningValues)
{
    // EXPECT_FLOAT_EQ allows a few units in the last place, so a value computed by an expression
    // still matches its literal.
    EXPECT_FLOAT_EQ(objectScale, 3.0f);
    EXPECT_FLOAT_EQ(rotationSpeed, 0.5f);
    EXPECT_FLOAT_EQ(rotationSpeedStep, 0.25f);
    EXPECT_FLOAT_EQ(cameraNearPlane, 0.1f);
    EXPECT_FLOAT_EQ(cameraFarPlane, 100.0f);
    EXPECT_FLOAT_EQ(aspectRatio, 1.5f);
    EXPECT_FLOAT_EQ(shadowNearPlane, 1.0f);
    EXPECT_FLOAT_EQ(shadowFarPlane, 30.0f);
    EXPECT_FLOAT_EQ(shadowOrthoExtent, 10.0f);
    EXPECT_FLOAT_EQ(exposure, 1.0f);
    EXPECT_FLOAT_EQ(playerStartHeight, 14.0f);
    // The cast gives both sides of EXPECT_EQ the same type, since the attachment names are plain
    // integer constants.
    EXPECT_EQ(attachments[0], static_cast<GLenum>(GL_COLOR_ATTACHMENT0));
    EXPECT_EQ(attachments[1], static_cast<GLenum>(GL_COLOR_ATTACHMENT1));
    EXPECT_EQ(particleCount, 10);
    EXPECT_EQ(objectsDirectory, "Persistence/Objects/");
}

TEST(StartState, AnglesPlayerAndCounts)
{
    EXPECT_FLOAT_EQ(orbitAngle, 1.0f);
    EXPECT_FLOAT_EQ(waterAngle, 1.0f);
    EXPECT_FLOAT_EQ(spinAngle, 1.0f);
    // Values that start as literal zeros are compared exactly.
    EXPECT_EQ(worldAngleX, 0.0f);
    EXPECT_EQ(worldAngleY, 0.0f);
    EXPECT_EQ(worldAngleZ, 0.0f);
    // The start height of 14 is already in playerPosition, while groundHeight and playerHeight
    // stay 0 until scene set-up gives them values.
    EXPECT_EQ(playerPosition, glm::vec3(0.0f, 14.0f, 0.0f));
    EXPECT_EQ(groundHeight, 0.0f);
    EXPECT_EQ(playerHeight, 0.0f);
    EXPECT_FALSE(jumping);
    EXPECT_FALSE(jumpFalling);
    // Both counts start at 0 and are filled only when they are recounted from the alive flags.
    EXPECT_EQ(heartsLeft, 0);
    EXPECT_EQ(diamondsLeft, 0);
    EXPECT_EQ(lightPos, glm::vec3(-2.0f, 40.0f, 0.0f));
    EXPECT_EQ(window, nullptr);
}

TEST(StartState, LightProjectionsAreBuiltFromTheirPlanes)
{
    // Built at start-up: a zero plane here would mean they were built before the planes.
    EXPECT_EQ(lightProjection, glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 1.0f, 30.0f));
    // This is a 90-degree frustum with aspect 1 on the same planes, 1 and 30, as the orthographic
    // light projection above.
    EXPECT_EQ(shadowProj, glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 30.0f));
    // These stay identity, and shadowTransforms stays empty, until they are computed from the
    // light position.
    EXPECT_EQ(lightView, glm::mat4(1.0f));
    EXPECT_EQ(lightSpaceMatrix, glm::mat4(1.0f));
    EXPECT_TRUE(shadowTransforms.empty());
}

TEST(StartState, InputLatchesAndMouse)
{
    // Only these two latches start set; every latch in the list below starts clear.
    EXPECT_TRUE(f3KeyLatch);
    EXPECT_TRUE(f7KeyLatch);
    for (bool latch : {nKeyLatch, bKeyLatch, helpKeyLatch, f2KeyLatch, f4KeyLatch, f5KeyLatch,
                       f6KeyLatch, f8KeyLatch, f9KeyLatch, f10KeyLatch, leftButtonLatch,
                       rightButtonLatch})
        EXPECT_FALSE(latch);
    // Before any mouse event, firstMouse is set and the last cursor point is (400, 300).
    EXPECT_TRUE(firstMouse);
    EXPECT_FLOAT_EQ(lastX, 400.0f);
    EXPECT_FLOAT_EQ(lastY, 300.0f);
}

TEST(StartState, CamerasAreBuiltFromThePlayerPosition)
{
    // The player camera sits 0.6 above and 0.4 toward -z from the player position (0, 14, 0),
    // which gives (0, 14.6, -0.4).
    EXPECT_EQ(playerCamera.position, glm::vec3(0.0f, 14.6f, -0.4f));
    EXPECT_EQ(worldCamera.position, glm::vec3(0.0f, 0.0f, 30.0f));
    EXPECT_EQ(camera.position, glm::vec3(0.0f));
    // All three cameras share a yaw of -90 and +y as their world up.
    for (const Camera* c : {&camera, &playerCamera, &worldCamera}) {
        EXPECT_FLOAT_EQ(c->yaw, -90.0f);
        EXPECT_EQ(c->worldUp, glm::vec3(0.0f, 1.0f, 0.0f));
    }
    EXPECT_FLOAT_EQ(camera.pitch, 0.0f);
    EXPECT_FLOAT_EQ(worldCamera.pitch, 0.0f);
    // The player camera looks down at the player from above: the first frame shows the game.
    EXPECT_LT(playerCamera.pitch, -20.0f);
    // Only a range is checked, so the pitch can be tuned inside (-60, -20) without breaking this
    // test.
    EXPECT_GT(playerCamera.pitch, -60.0f);
}

} // namespace
