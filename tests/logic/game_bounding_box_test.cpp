// Model boxes and the touch test of the collision rules: derived values, corners carried
// through a model matrix, and which pairs of records touch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/bounding_box.h"

namespace {

BoundingBox boxWithExtents(float minX, float maxX, float minY, float maxY, float minZ, float maxZ)
{
    BoundingBox box;
    box.setMinX(minX);
    box.setMaxX(maxX);
    box.setMinY(minY);
    box.setMaxY(maxY);
    box.setMinZ(minZ);
    box.setMaxZ(maxZ);
    box.update();
    return box;
}

TEST(BoundingBox, DerivedValuesFollowTheExtents)
{
    struct Case {
        float extents[6];  // minX, maxX, minY, maxY, minZ, maxZ
        glm::vec3 center, size;
    };
    const Case cases[] = {
        // Every edge differs, so a height taken from the x maximum shows.
        {{-1, 1, -2, 2, -3, 3}, {0, 0, 0}, {2, 4, 6}},
        {{0, 2, 1, 5, -3, -1}, {1, 3, -2}, {2, 4, 2}},
        {{0, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const float* e = c.extents;
        const BoundingBox box = boxWithExtents(e[0], e[1], e[2], e[3], e[4], e[5]);
        SCOPED_TRACE(::testing::Message() << "maxY " << e[3]);
        EXPECT_EQ(box.getCenter(), c.center);
        EXPECT_EQ(box.getSize(), c.size);
        EXPECT_EQ(box.getMin(), glm::vec3(e[0], e[2], e[4]));
        EXPECT_EQ(box.getMax(), glm::vec3(e[1], e[3], e[5]));
        const glm::mat4 centredScale =
            glm::translate(glm::mat4(1.0f), c.center) * glm::scale(glm::mat4(1.0f), c.size);
        EXPECT_EQ(box.drawMatrix, centredScale);
    }
}

TEST(BoundingBox, StartsAllZeroAndSettersWaitForUpdate)
{
    BoundingBox box;
    EXPECT_EQ(box.getMin(), glm::vec3(0.0f));
    EXPECT_EQ(box.getMax(), glm::vec3(0.0f));
    EXPECT_EQ(box.getSize(), glm::vec3(0.0f));
    EXPECT_EQ(box.drawMatrix, glm::scale(glm::mat4(1.0f), glm::vec3(0.0f)));

    box.setMaxX(5.0f);
    box.setMinY(-1.0f);
    EXPECT_EQ(box.getMax(), glm::vec3(0.0f));
    EXPECT_EQ(box.getSize(), glm::vec3(0.0f));
    box.update();
    EXPECT_EQ(box.getMax(), glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(box.getSize(), glm::vec3(5.0f, 1.0f, 0.0f));
}

// The corner transform already holds the box size, so each corner is scaled by it before the
// model matrix applies: M * (size * corner).
TEST(BoundingBox, CornersAreScaledBySizeThenCarriedByTheModelMatrix)
{
    const BoundingBox loaded = boxWithExtents(-1, 1, -2, 2, -3, 3);
    const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(10, 20, 30)),
                                         glm::radians(90.0f), glm::vec3(0, 0, 1));
    struct Case {
        const char* name;
        glm::mat4 matrix;
        glm::vec3 worldMin, worldMax;
    };
    const Case cases[] = {
        {"identity", glm::mat4(1.0f), {-2, -8, -18}, {2, 8, 18}},
        {"moved", glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)), {-1, -6, -15}, {3, 10, 21}},
        // A quarter turn about z sends x to y and y to -x: min is no longer below max.
        {"turned", turned, {18, 18, 12}, {2, 22, 48}},
    };
    for (const Case& c : cases) {
        BoundingBox box = loaded;
        box.setModel(c.matrix);
        box.transformCorners();
        const glm::vec3 worldMin = box.getWorldMin();
        const glm::vec3 worldMax = box.getWorldMax();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(worldMin[axis], c.worldMin[axis], 1e-4f) << c.name << " min axis " << axis;
            EXPECT_NEAR(worldMax[axis], c.worldMax[axis], 1e-4f) << c.name << " max axis " << axis;
        }
        EXPECT_EQ(box.cornerTransform, box.transform) << c.name;
    }
    // The scene pass works on copies: the loaded box keeps its corners at the origin.
    EXPECT_EQ(loaded.getWorldMin(), glm::vec3(0.0f));
    EXPECT_EQ(loaded.transform, glm::mat4(1.0f));
}

TEST(BoundingBox, UnsetBoxMapsBothCornersToTheModelOrigin)
{
    BoundingBox box;
    box.setModel(glm::translate(glm::mat4(1.0f), glm::vec3(5, 6, 7)));
    box.transformCorners();
    EXPECT_EQ(box.getWorldMin(), glm::vec3(5, 6, 7));
    EXPECT_EQ(box.getWorldMax(), glm::vec3(5, 6, 7));
}

TEST(BoxRecord, KeepsWhatItWasGiven)
{
    const BoxRecord record("Heart", {1, 2, 3}, {-4, 5, -6}, 7);
    EXPECT_EQ(record.getName(), "Heart");
    EXPECT_EQ(record.getMin(), glm::vec3(1, 2, 3));
    EXPECT_EQ(record.getMax(), glm::vec3(-4, 5, -6));
    EXPECT_EQ(record.getIndex(), 7);
}

TEST(Intersects, ComparesOnlyTheFirstMaximumWithTheSecondMinimum)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const glm::vec3 far(1000.0f);
    struct Case {
        const char* name;
        glm::vec3 aMax, bMin;
        float tolerance;
        bool touches;
    };
    const Case cases[] = {
        {"within on every axis", {1, 1, 1}, {1.25f, 0.875f, 1}, 0.3f, true},
        {"x too far", {1, 1, 1}, {1.5f, 1, 1}, 0.3f, false},
        {"y too far", {1, 1, 1}, {1, 1.5f, 1}, 0.3f, false},
        {"z too far", {1, 1, 1}, {1, 1, 0.5f}, 0.3f, false},
        {"b below a counts the same", {1, 1, 1}, {0.75f, 0.75f, 0.75f}, 0.3f, true},
        {"difference equal to tolerance", {1, 1, 1}, {1.25f, 1, 1}, 0.25f, false},
        {"difference just under tolerance", {1, 1, 1}, {1.25f, 1, 1}, 0.2501f, true},
        {"same point, zero tolerance", {1, 1, 1}, {1, 1, 1}, 0.0f, false},
        {"NaN in a", {nan, 1, 1}, {1, 1, 1}, 0.3f, false},
        {"NaN in b", {1, 1, 1}, {1, 1, nan}, 0.3f, false},
        {"NaN tolerance", {1, 1, 1}, {1, 1, 1}, nan, false},
    };
    for (const Case& c : cases) {
        // a's minimum and b's maximum are far off and must not matter.
        const BoxRecord a("Player", far, c.aMax, -1);
        const BoxRecord b("Heart", c.bMin, -far, 0);
        EXPECT_EQ(intersects(a, b, c.tolerance), c.touches) << c.name;
    }
}

TEST(Intersects, IsNotSymmetric)
{
    const BoxRecord a("Player", {0, 0, 0}, {1, 1, 1}, -1);
    const BoxRecord b("Tree", {1.1f, 1.1f, 1.1f}, {5, 5, 5}, 3);
    EXPECT_TRUE(intersects(a, b, 0.3f));
    EXPECT_FALSE(intersects(b, a, 0.3f));  // compares b's (5, 5, 5) with a's (0, 0, 0)

    // A record touches itself only when its own corners lie within the tolerance.
    const BoxRecord flat("Water", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, -1);
    EXPECT_TRUE(intersects(flat, flat, 0.3f));
    EXPECT_FALSE(intersects(a, a, 0.3f));
}

} // namespace
