// The Euler-angle camera: its vectors, view matrix, mouse look with the pitch limit, movement
// along its own axes, and copies that carry the name.
#include <gtest/gtest.h>

#include <cmath>

#include "state/camera.h"

namespace {

constexpr float tolerance = 1e-5f;
const glm::vec3 worldUp(0.0f, 1.0f, 0.0f);
// Sine and cosine of 45 degrees, the component size of the vectors in the pitched cases.
const float halfRoot2 = std::sqrt(0.5f);

// Compares the vectors one component at a time within the shared tolerance, so a failure names the
// component that is off.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[k], tolerance) << what << " component " << k;
}

TEST(Camera, VectorsFollowYawAndPitch)
{
    struct Case { float yaw, pitch; glm::vec3 front, right, up; };
    // The expected vectors fit right = normalize(front × worldUp) and up = right × front; for yaw
    // -90 and pitch 45, front is (0, h, -h), right is (1, 0, 0) and up is (1, 0, 0) × (0, h, -h) =
    // (0, h, h).
    const Case cases[] = {
        {-90.0f, 0.0f, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  // the game's cameras at start
        {0.0f, 0.0f, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {180.0f, 0.0f, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {-90.0f, 45.0f, {0, halfRoot2, -halfRoot2}, {1, 0, 0}, {0, halfRoot2, halfRoot2}},
        {-90.0f, -45.0f, {0, -halfRoot2, -halfRoot2}, {1, 0, 0}, {0, halfRoot2, -halfRoot2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch);
        // The position is arbitrary; the angles must not move it.
        const Camera cam(glm::vec3(1.0f, 2.0f, 3.0f), worldUp, c.yaw, c.pitch);
        expectNear(cam.front, c.front, "front");
        expectNear(cam.right, c.right, "right");
        expectNear(cam.up, c.up, "up");
        EXPECT_EQ(cam.worldUp, worldUp);
        EXPECT_EQ(cam.position, glm::vec3(1.0f, 2.0f, 3.0f));
    }
}

TEST(Camera, FreshCameraHasTheDocumentedDefaults)
{
    // The name starts empty, and only a copy or setName changes it.
    const Camera cam(glm::vec3(0.0f), worldUp, -90.0f, 0.0f);
    EXPECT_FLOAT_EQ(cam.movementSpeed, 3.0f);
    EXPECT_FLOAT_EQ(cam.mouseSensitivity, 0.25f);
    EXPECT_FLOAT_EQ(cam.zoom, 45.0f);
    EXPECT_EQ(cam.getName(), "");
}

TEST(Camera, ViewMatrixPutsTheEyeAtTheOriginLookingDownMinusZ)
{
    Camera cam(glm::vec3(4.0f, -2.0f, 7.0f), worldUp, -30.0f, 20.0f);
    const glm::mat4 view = cam.getViewMatrix();
    // A point on the eye must map to the view-space origin, and the point one unit along front
    // must map to (0, 0, -1).
    expectNear(glm::vec3(view * glm::vec4(cam.position, 1.0f)), glm::vec3(0.0f), "eye");
    expectNear(glm::vec3(view * glm::vec4(cam.position + cam.front, 1.0f)), glm::vec3(0, 0, -1), "target");
    // A w of zero drops the view's translation, so only the rotation must carry up onto +y.
    expectNear(glm::vec3(view * glm::vec4(cam.up, 0.0f)), glm::vec3(0, 1, 0), "up");
}

TEST(Camera, MouseLookScalesOffsetsAndLimitsPitch)
{
    struct Case { float startPitch, xOffset, yOffset; bool constrain; float yaw, pitch; };
    // Each offset is scaled by the sensitivity of 0.25 before it is added: 1000 on y gives 250
    // degrees of pitch, held at 89 or -89 only when constrained, and 2000 on x gives -90 + 500 =
    // 410 degrees of yaw.
    const Case cases[] = {
        {0.0f, 4.0f, 0.0f, true, -89.0f, 0.0f},       // 4 * 0.25 degrees
        {0.0f, 0.0f, 1000.0f, true, -90.0f, 89.0f},
        {0.0f, 0.0f, -1000.0f, true, -90.0f, -89.0f},
        {89.0f, 0.0f, 0.0f, true, -90.0f, 89.0f},
        {88.0f, 0.0f, 8.0f, true, -90.0f, 89.0f},     // 90 clamps back to 89
        {0.0f, 0.0f, 1000.0f, false, -90.0f, 250.0f}, // only the constrained call limits
        {0.0f, 2000.0f, 0.0f, true, 410.0f, 0.0f},    // yaw is never wrapped: +500 degrees
        {0.0f, -2000.0f, 0.0f, true, -590.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offsets " << c.xOffset << ", " << c.yOffset);
        Camera cam(glm::vec3(0.0f), worldUp, -90.0f, c.startPitch);
        cam.processMouseMovement(c.xOffset, c.yOffset, c.constrain);
        EXPECT_FLOAT_EQ(cam.yaw, c.yaw);
        EXPECT_FLOAT_EQ(cam.pitch, c.pitch);
        // The vectors follow the new angles at once.
        const Camera fresh(glm::vec3(0.0f), worldUp, c.yaw, c.pitch);
        expectNear(cam.front, fresh.front, "front");
        expectNear(cam.right, fresh.right, "right");
    }
}

TEST(Camera, MouseLookConstrainsByDefault)
{
    Camera cam(glm::vec3(0.0f), worldUp, -90.0f, 0.0f);
    // The third argument is left out here, and the pitch is still held at 89.
    cam.processMouseMovement(0.0f, 1000.0f);
    EXPECT_FLOAT_EQ(cam.pitch, 89.0f);
    // At the limit front stays clear of worldUp, so right is still a unit vector.
    EXPECT_NEAR(glm::length(cam.right), 1.0f, tolerance);
}

TEST(Camera, KeyboardMovesAlongTheCamerasOwnAxes)
{
    struct Case { CameraMovement direction; float pitch; glm::vec3 expected; };
    // Speed 3 over one second along a 45-degree axis moves 3·h on each of two components.
    const float r = 3.0f * halfRoot2;
    // From z = 30, one second at speed 3 along front (0, 0, -1) ends at z = 27.
    const Case cases[] = {
        {FORWARD, 0.0f, {0, 0, 27}},  {BACKWARD, 0.0f, {0, 0, 33}},
        {LEFT, 0.0f, {-3, 0, 30}},    {RIGHT, 0.0f, {3, 0, 30}},
        {UP, 0.0f, {0, 3, 30}},       {DOWN, 0.0f, {0, -3, 30}},
        // Up and down follow the tilted camera's up, not the world's.
        {UP, 45.0f, {0, r, 30 + r}},  {DOWN, 45.0f, {0, -r, 30 - r}},
        {FORWARD, 45.0f, {0, r, 30 - r}},
        {static_cast<CameraMovement>(6), 0.0f, {0, 0, 30}},  // no such direction: no move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " pitch " << c.pitch);
        Camera cam(glm::vec3(0.0f, 0.0f, 30.0f), worldUp, -90.0f, c.pitch);
        cam.processKeyboard(c.direction, 1.0f);
        expectNear(cam.position, c.expected, "position");
    }
}

TEST(Camera, KeyboardUsesTheVectorsAsLastComputed)
{
    Camera cam(glm::vec3(0.0f), worldUp, -90.0f, 0.0f);
    // Setting yaw directly leaves front at (0, 0, -1), so half a second at speed 3 moves 1.5 along
    // -z, not along +x.
    cam.yaw = 0.0f;  // not yet turned into vectors
    cam.processKeyboard(FORWARD, 0.5f);
    expectNear(cam.position, glm::vec3(0.0f, 0.0f, -1.5f), "position");
}

TEST(Camera, CopyCarriesTheNameAndIsIndependent)
{
    Camera stored(glm::vec3(0.0f, 0.0f, 30.0f), worldUp, -90.0f, 0.0f);
    stored.setName("world");
    Camera active(glm::vec3(0.0f), worldUp, -90.0f, 0.0f);
    active.setName("player");

    // Assignment carries the name along with the position and angles.
    active = stored;
    EXPECT_EQ(active.getName(), "world");
    // Moving, turning and renaming the copy must leave every checked value of the stored camera as
    // it was.
    active.processKeyboard(FORWARD, 1.0f);
    active.processMouseMovement(40.0f, 20.0f);
    active.setName("moved");

    EXPECT_EQ(stored.position, glm::vec3(0.0f, 0.0f, 30.0f));
    EXPECT_FLOAT_EQ(stored.yaw, -90.0f);
    EXPECT_FLOAT_EQ(stored.pitch, 0.0f);
    EXPECT_EQ(stored.getName(), "world");
}

} // namespace
