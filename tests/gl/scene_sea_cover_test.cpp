// The water left out under the land: the real frame drawn with the covered water triangles left
// out must be the frame drawn with the whole sea, whatever the turn of the planet and the water,
// the shadow technique, wireframe, boxes or the camera.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/frame.h"
#include "state/app.h"
#include "app/render_passes.h"
#include "app/render_targets.h"
#include "app/scene_setup.h"
#include "frame_pixels.h"
#include "state/game.h"
#include "gl_env.h"
#include "state/input.h"
#include "state/scene.h"
#include "scene/scene_pass.h"
#include "scene/sea_cover.h"
#include "scene_state.h"

namespace {

int nothingPressed(int) { return GLFW_RELEASE; }

// The largest difference of any channel of any pixel, and how many pixels differ by more than
// `levels`.
struct Difference {
    int largest = 0;
    int pixels = 0;
};

Difference compare(const Image& a, const Image& b, int levels)
{
    Difference d;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const glm::ivec3 step = glm::abs(a.at(x, y) - b.at(x, y));
            const int most = std::max({step.r, step.g, step.b});
            d.largest = std::max(d.largest, most);
            d.pixels += most > levels ? 1 : 0;
        }
    }
    return d;
}

class SeaUnderLand : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        guard = std::make_unique<SceneStateGuard>();
        setUpShippedFrame();
        failureDirectory = scratchDirectory("sea-cover");
    }

    static void TearDownTestSuite()
    {
        guard.reset();
        seaCoverOn = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void SetUp() override
    {
        keyStateReader = nothingPressed;
        buttonStateReader = nothingPressed;
        nightMode = false;
        directionalShadow = true;
        shadowsOn = true;
        polygonFill = true;
        showBoundingBoxes = false;
        particlesActive = false;
        jumping = false;
        playerHeight = groundHeight;
        worldAngleY = 0.0f;
        orbitRotation = glm::rotate(glm::mat4(1.0f), 1.0f, glm::vec3(0.0f, 0.0f, 1.0f));
        spinRotation = glm::mat4(1.0f);
        for (int i = 0; i < 10; ++i)
            heartAlive[i] = diamondAlive[i] = true;
        camera = playerCamera;
        camera.pitch = -50.0f;  // looking down at the planet, seas and shores in view
        camera.updateCameraVectors();
    }

    void TearDown() override
    {
        seaCoverOn = true;
        polygonFill = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1200, 800);
    }

    static Image frame(bool coverOn)
    {
        seaCoverOn = coverOn;
        chooseShadowPrograms();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.0f, 0.0f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        updateLightTransforms();
        updateCameraMatrices();
        if (nightMode)
            renderNightPath();
        else
            renderDayPath();
        return readWindow();
    }

    GamePipelineState pipeline;
    static std::unique_ptr<SceneStateGuard> guard;
    static std::string failureDirectory;  // both pictures of a case that failed, as PPM
};

std::unique_ptr<SceneStateGuard> SeaUnderLand::guard;
std::string SeaUnderLand::failureDirectory;

void placeWorldCamera(const glm::vec3& position, float pitch)
{
    camera = worldCamera;
    camera.position = position;
    camera.pitch = pitch;
    camera.updateCameraVectors();
}

TEST_F(SeaUnderLand, TheFrameIsTheSameWithTheCoveredWaterLeftOut)
{
    struct Case {
        const char* name;
        float angleX, angleZ, water;     // the planet's turn and the water's, radians
        std::function<void()> arrange;   // anything else the case changes
        bool leavesWaterOut;             // whether the draw may leave any water out
    };
    const std::function<void()> nothing = [] {};
    const Case cases[] = {
        {"start, still water", 0.0f, 0.0f, 0.0f, nothing, true},
        {"turned planet, turned water", 0.9f, -0.4f, 1.3f, nothing, true},
        {"far round the planet", 2.6f, 1.7f, 4.0f, nothing, true},
        {"against the turn", -1.2f, 2.9f, -2.2f, nothing, true},
        {"cube-map shadows", 0.5f, 0.8f, 2.5f, [] { directionalShadow = false; }, true},
        {"shadows off", 1.9f, -2.3f, 0.7f, [] { shadowsOn = false; }, true},
        {"boxes shown", 0.3f, 0.2f, 5.1f, [] { showBoundingBoxes = true; }, true},
        {"night", 0.9f, -0.4f, 1.3f, [] { nightMode = true; }, true},
        {"world camera, the whole planet", 0.7f, 0.3f, 3.3f, [] { placeWorldCamera({0.0f, 0.0f, 30.0f}, 0.0f); },
         true},
        // In wireframe the land hides nothing: the water's lines show through it.
        {"wireframe", 0.9f, -0.4f, 1.3f, [] { polygonFill = false; }, false},
        // Under the ground but above the water, or so near the ground that the near plane cuts
        // it, the camera sees water the land hides from outside.
        {"world camera under the ground", 0.0f, 0.0f, 0.6f, [] { placeWorldCamera({0.0f, 11.85f, 0.0f}, -80.0f); },
         false},
        {"world camera at the ground", 0.0f, 0.0f, 0.6f, [] { placeWorldCamera({0.0f, 12.05f, 0.0f}, -80.0f); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        worldAngleX = c.angleX;
        worldAngleZ = c.angleZ;
        waterAngle = c.water;
        c.arrange();
        const Image whole = frame(false);
        const Image covered = frame(true);
        // The one number the picture cannot show: the water really was left out where it may be.
        const bool leftOut = seaCoverApplies() && uncoveredWaterTriangles() < waterTriangles();
        EXPECT_EQ(leftOut, c.leavesWaterOut);
        const Difference d = compare(whole, covered, 2);
        EXPECT_EQ(d.pixels, 0) << "largest step " << d.largest << "; pictures in " << failureDirectory;
        if (d.pixels > 0 || std::getenv("VELMORA_PRINT_MEASURES")) {
            saveImage(whole, failureDirectory + "/" + c.name + " whole.ppm");
            saveImage(covered, failureDirectory + "/" + c.name + " covered.ppm");
        }
    }
}

} // namespace
