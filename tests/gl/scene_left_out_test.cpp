// What the frame leaves out must not show: drawn with the covered water triangles left out, the
// real frame must be the frame drawn with the whole sea, and drawn with the ground no shadow
// reaches kept off the shadow map, the frame drawn with all of it through the map, whatever the
// turn of the planet and the water, the shadow technique, wireframe, boxes or the camera.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame.h"
#include "state/app.h"
#include "app/render_passes.h"
#include "app/render_targets.h"
#include "app/scene_setup.h"
#include "frame_pixels.h"
#include "game/collisions.h"
#include "state/game.h"
#include "gl_env.h"
#include "state/input.h"
#include "state/scene.h"
#include "scene/scene_pass.h"
#include "scene/sea_cover.h"
#include "scene/shadow_receivers.h"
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

class LeftOut : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        guard = std::make_unique<SceneStateGuard>();
        setUpShippedFrame();
        failureDirectory = scratchDirectory("left-out");
    }

    static void TearDownTestSuite()
    {
        guard.reset();
        seaCoverOn = true;
        shadowReceiversOn = true;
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
        shadowReceiversOn = true;
        worldPaused = false;
        polygonFill = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1200, 800);
    }

    // The frame with what is left out as seaCoverOn and shadowReceiversOn stand.
    static Image frame()
    {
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

std::unique_ptr<SceneStateGuard> LeftOut::guard;
std::string LeftOut::failureDirectory;

void placeWorldCamera(const glm::vec3& position, float pitch)
{
    camera = worldCamera;
    camera.position = position;
    camera.pitch = pitch;
    camera.updateCameraVectors();
}

TEST_F(LeftOut, TheFrameIsTheSameWithTheCoveredWaterLeftOut)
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
        shadowReceiversOn = false;  // the water all through the shadow map in both pictures
        seaCoverOn = false;
        const Image whole = frame();
        seaCoverOn = true;
        const Image covered = frame();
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

// Whether the shadow map shades a triangle (its corners in the world) anywhere: at a grid of its
// points, any of the texels the lit pass's filter reads around the point holding a depth nearer
// the light than the triangle's own plane there.
// forgiven: how much nearer the light (world units) a depth may lie and not count.
bool mapShades(const std::vector<float>& depths, const glm::vec3 (&world)[3], float forgiven)
{
    constexpr int mapSize = 1024;
    constexpr float boxDepth = 29.0f;  // world units the map's depths span
    const glm::mat4 toMap = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(0.5f)) * lightSpaceMatrix;
    glm::vec3 m[3];
    for (int k = 0; k < 3; ++k)
        m[k] = glm::vec3(toMap * glm::vec4(world[k], 1.0f)) * glm::vec3(mapSize, mapSize, 1.0f);
    // The triangle's plane in the map: depth as a function of x and y in texels.
    const glm::vec3 e1 = m[1] - m[0], e2 = m[2] - m[0];
    const glm::vec3 n = glm::cross(e1, e2);
    if (std::abs(n.z) < 1e-9f)
        return false;  // seen edge-on by the light
    const auto planeDepth = [&](float x, float y) { return m[0].z - (n.x * (x - m[0].x) + n.y * (y - m[0].y)) / n.z; };
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; i + j <= 6; ++j) {
            const glm::vec3 p = m[0] + e1 * (i / 6.0f) + e2 * (j / 6.0f);
            if (p.z >= 1.0f)
                continue;  // beyond the box the map blocks nothing
            const int baseX = static_cast<int>(std::floor(p.x - 0.5f)), baseY = static_cast<int>(std::floor(p.y - 0.5f));
            for (int tx = std::max(baseX - 1, 0); tx <= std::min(baseX + 2, mapSize - 1); ++tx)
                for (int ty = std::max(baseY - 1, 0); ty <= std::min(baseY + 2, mapSize - 1); ++ty)
                    if (depths[static_cast<std::size_t>(ty * mapSize + tx)] < planeDepth(tx + 0.5f, ty + 0.5f) - forgiven / boxDepth)
                        return true;
        }
    return false;
}

// The triangles of ground and water the last frame kept off the shadow map that the map does
// shade (ground turned from the light everywhere is lit whatever the map holds; ground under the
// water is hidden by it).
int shadedTrianglesKeptOffTheMap()
{
    std::vector<float> depths(static_cast<std::size_t>(1024 * 1024));
    glBindTexture(GL_TEXTURE_2D, depthMap);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    const glm::mat4 groundToWorld = worldRotation * glm::scale(glm::mat4(1.0f), glm::vec3(objectScale));
    ShadowLight light;
    light.toward = glm::normalize(glm::transpose(glm::mat3(worldRotation)) * lightPos);
    float seaLevel = 0.0f;
    for (const Mesh& mesh : water.getMeshes())
        for (const Vertex& v : mesh.vertices)
            seaLevel = std::max(seaLevel, glm::length(v.position));
    float groundTop = 0.0f;
    for (const Mesh& mesh : world.getMeshes())
        for (const Vertex& v : mesh.vertices)
            groundTop = std::max(groundTop, glm::length(v.position));
    // A tenth of a unit: what a thing standing on the ground or a hill casts is deeper; the
    // ground's own creases a texel away are not (the lit pass's filter reads them as a trace of
    // shade). The water's triangles may also run under the shore, the land above them at most
    // the land's height over the sea.
    constexpr float groundForgiven = 0.1f;
    const float waterForgiven = groundForgiven + (groundTop - seaLevel) * objectScale;
    int wrong = 0;
    for (const GroundPiece& piece : shadowReceivers.pieces)
        for (std::size_t t = 0; t < piece.triangles.size(); ++t) {
            const GroundTriangle& triangle = piece.triangles[t];
            const bool underWater = std::min({glm::length(triangle.corners[0]), glm::length(triangle.corners[1]),
                                              glm::length(triangle.corners[2])}) < seaLevel;
            if (piece.shaded[t] != 0 || turnedAway(light, triangle) || underWater)
                continue;
            glm::vec3 placed[3];
            for (int k = 0; k < 3; ++k)
                placed[k] = glm::vec3(groundToWorld * glm::vec4(triangle.corners[k], 1.0f));
            wrong += mapShades(depths, placed, groundForgiven) ? 1 : 0;
        }
    const glm::mat4 waterToWorld = water.getModelMatrix() * glm::scale(glm::mat4(1.0f), glm::vec3(objectScale));
    const std::vector<Mesh>& meshes = water.getMeshes();
    for (std::size_t i = 0; i < seaCover.pieces.size() && i < meshes.size(); ++i) {
        const SeaPiece& piece = seaCover.pieces[i];
        for (std::size_t c = piece.shadedCorners; c + 2 < piece.shown.size(); c += 3) {
            glm::vec3 placed[3];
            for (int k = 0; k < 3; ++k)
                placed[k] = glm::vec3(waterToWorld * glm::vec4(meshes[i].vertices[piece.shown[c + k]].position, 1.0f));
            wrong += mapShades(depths, placed, waterForgiven) ? 1 : 0;
        }
    }
    return wrong;
}

TEST_F(LeftOut, TheGroundKeptOffTheShadowMapIsLitThere)
{
    struct Case {
        const char* name;
        float angleX, angleZ;           // the planet's turn, radians
        std::function<void()> arrange;  // anything else the case changes
        bool splits = true;             // whether the frame may keep any ground off the map
    };
    const std::function<void()> nothing = [] {};
    const Case cases[] = {
        {"start", 0.0f, 0.0f, nothing},
        {"turned planet", 0.9f, -0.4f, nothing},
        {"far round the planet", 2.6f, 1.7f, nothing},
        {"the light low over the ground", 1.45f, 0.3f, nothing},
        {"against the turn", -1.2f, 2.9f, nothing},
        {"the mountain in the light", 1.2f, -1.3f, nothing},
        {"a jump, the burst of a collect", 0.4f, -0.9f,
         [] {
             playerHeight = groundHeight + 0.5f;
             spawnBurst(1);
             particlesActive = true;
             worldPaused = true;
         }},
        // The boxes' outlines are drawn into the map too and cast their lines' shadows anywhere.
        {"boxes shown", 0.3f, 0.2f, [] { showBoundingBoxes = true; }, false},
        {"shadows off", 0.3f, 0.2f, [] { shadowsOn = false; }, false},
        {"world camera, the whole planet", 0.7f, 0.3f, [] { placeWorldCamera({0.0f, 0.0f, 30.0f}, 0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        worldAngleX = c.angleX;
        worldAngleZ = c.angleZ;
        c.arrange();
        frame();
        ASSERT_EQ(shadowReceiversApply(lightingShader), c.splits);
        if (!c.splits)
            continue;
        // Some ground really was kept off the map, and some went through it.
        EXPECT_LT(shadedGroundTriangles(), groundTriangles());
        EXPECT_GT(shadedGroundTriangles(), 0);
        EXPECT_EQ(shadedTrianglesKeptOffTheMap(), 0);
    }
}

} // namespace
