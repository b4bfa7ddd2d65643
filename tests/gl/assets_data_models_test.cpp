// The game's shipped model files loaded through its own import: silent, with normals and
// colours, and with the boxes that make every heart and diamond collectable and trees block.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "assets/model.h"

namespace {

struct DesignedModel {
    const char* file;
    glm::vec3 min;
    glm::vec3 max;
};

// Objects stand on their origin (minY = 0), the planet box is exactly +-4 and the cube is side 2
// (the table of tools/check_data.py, from the playability notes); the spheres are centred.
const DesignedModel designedModels[] = {
    {"World.obj", {-4.0f, -4.0f, -4.0f}, {4.0f, 4.0f, 4.0f}},
    {"Player.obj", {-0.065f, 0.0f, -0.05f}, {0.065f, 0.333f, 0.05f}},
    {"Heart.obj", {-0.2f, 0.0f, -0.06f}, {0.2f, 0.4f, 0.06f}},
    {"Diamond.obj", {-0.175f, 0.0f, -0.175f}, {0.175f, 0.45f, 0.175f}},
    {"Tree.obj", {-0.25f, 0.0f, -0.25f}, {0.25f, 1.0f, 0.25f}},
    {"Mountain.obj", {-1.05f, 0.0f, -1.05f}, {1.05f, 2.0f, 1.05f}},
    {"Pyramid.obj", {-1.2f, 0.0f, -1.2f}, {1.2f, 1.6f, 1.2f}},
    {"cube.txt", {-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}},
    {"Water.obj", {-3.93f, -3.93f, -3.93f}, {3.93f, 3.93f, 3.93f}},
    {"Sun.obj", {-1.8f, -1.8f, -1.8f}, {1.8f, 1.8f, 1.8f}},
    {"Moon.obj", {-1.5f, -1.482f, -1.486f}, {1.5f, 1.5f, 1.5f}},
};

constexpr float boxTolerance = 1e-3f;    // model units; World and the bases are checked exactly below
const std::string objectsDirectory = "Persistence/Objects/";

void PrintTo(const DesignedModel& designed, std::ostream* out) { *out << designed.file; }

class ShippedModel : public ::testing::TestWithParam<DesignedModel> {};

TEST_P(ShippedModel, LoadsSilentlyWithNormalsColoursAndItsDesignedBox)
{
    const DesignedModel& designed = GetParam();
    testing::internal::CaptureStderr();
    Model model(objectsDirectory + designed.file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    ASSERT_FALSE(model.getMeshes().empty());
    for (const Mesh& mesh : model.getMeshes()) {
        ASSERT_FALSE(mesh.vertices.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        // Every mesh is drawn in its diffuse colour: black would mean a lost material.
        EXPECT_GT(mesh.color.diffuse.r + mesh.color.diffuse.g + mesh.color.diffuse.b, 0.1f);
        for (const Vertex& vertex : mesh.vertices)
            ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-3f) << "a vertex without a unit normal";
    }

    const BoundingBox box = model.getBoundingBox();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(box.getMin()[axis], designed.min[axis], boxTolerance) << "min on axis " << axis;
        EXPECT_NEAR(box.getMax()[axis], designed.max[axis], boxTolerance) << "max on axis " << axis;
    }
    EXPECT_FLOAT_EQ(model.getRadius(), glm::length(box.getMax() - box.getCenter()));
}

INSTANTIATE_TEST_SUITE_P(Persistence, ShippedModel, ::testing::ValuesIn(designedModels),
                         [](const ::testing::TestParamInfo<DesignedModel>& p) {
                             std::string name = p.param.file;
                             return name.substr(0, name.find('.'));
                         });

// The heights of everything on the planet follow from the planet's radius, and the items' touch
// points from minY: these must come out exact, not just close.
TEST(ShippedModelHeights, PlanetRadiusAndStandingBasesAreExact)
{
    Model world(objectsDirectory + "World.obj");
    EXPECT_EQ(world.getBoundingBox().getMax(), glm::vec3(4.0f));
    EXPECT_EQ(world.getBoundingBox().getMin(), glm::vec3(-4.0f));
    EXPECT_FLOAT_EQ(world.getRadius(), 4.0f * std::sqrt(3.0f));
    for (const char* file : {"Player.obj", "Heart.obj", "Diamond.obj", "Tree.obj", "Mountain.obj", "Pyramid.obj"}) {
        Model standing(objectsDirectory + file);
        EXPECT_EQ(standing.getBoundingBox().getMin().y, 0.0f) << file;
    }
}

}  // namespace
