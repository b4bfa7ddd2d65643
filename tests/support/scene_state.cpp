// The scene snapshot of the tests: copies of the globals, put back when the guard ends.
#include "scene_state.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "state/app.h"
#include "assets/globals.h"
#include "app/render_targets.h"
#include "app/scene_setup.h"
#include "state/game.h"
#include "state/input.h"

// Each member copies its globals when constructed; restore writes them back through pointer
// tables, and index i of each array pairs with the i-th pointer there, so a global added here
// needs the same place in restore.
struct SceneSnapshot {
    Shader shaders[12] = {shadowMappingShader, shadowMappingDepthShader, shadowTextureShader, boundingBoxShader,
                          pointShadowShader, pointShadowDepthShader, bloomShader, lightboxShader,
                          blurShader, bloomFinalShader, lightingShader, depthShader};
    Model named[8] = {world, moon, sun, water, cube, player, mountain, pyramid};
    // hearts and diamonds are arrays; the vectors hold one copy per element, and restore copies
    // them back in the same order.
    std::vector<Model> heartModels{std::begin(hearts), std::end(hearts)};
    std::vector<Model> diamondModels{std::begin(diamonds), std::end(diamonds)};
    std::vector<Model> treeModels = trees;
    std::vector<Model> objectModels = objects;
    std::string directory = objectsDirectory;
    float floats[14] = {groundHeight, playerHeight, jumpPeak, jumpStep, worldAngleX, worldAngleY, worldAngleZ,
                        orbitAngle, waterAngle, spinAngle, deltaTime, rotationSpeed, lastFrame, objectScale};
    bool flags[7] = {jumping, jumpFalling, nightMode, showBoundingBoxes, polygonFill, particlesActive,
                     directionalShadow};
    // Filled in the constructor body from heartAlive and diamondAlive, which therefore must have
    // at most 10 entries each.
    bool heartFlags[10];
    bool diamondFlags[10];
    int counts[2] = {heartsLeft, diamondsLeft};
    GLuint wood = woodTexture;
    glm::mat4 matrices[8] = {worldRotation, orbitRotation, spinRotation, model, view, projection, lightView,
                             lightSpaceMatrix};
    std::vector<glm::mat4> cubeFaces = shadowTransforms;
    Camera cameras[3] = {camera, playerCamera, worldCamera};
    std::vector<Particle> burst = particles;
    std::vector<Model> burstModels = particleModels;
    std::vector<Model> heartBurst = heartBurstModels;
    std::vector<Model> diamondBurst = diamondBurstModels;
    std::optional<Model> heartSource = heartBurstSource;
    std::optional<Model> diamondSource = diamondBurstSource;
    std::vector<BoxRecord> records = boundingBoxes;
    // Only the key reader is kept here; ScriptedPlay saves and puts back the button reader itself.
    KeyStateReader keys = keyStateReader;
    // The input's latches and the tap step's memory, which playing frames changes.
    bool latches[14] = {nKeyLatch, bKeyLatch, helpKeyLatch, f2KeyLatch, f3KeyLatch, f4KeyLatch, f5KeyLatch,
                        f6KeyLatch, f7KeyLatch, f8KeyLatch, f9KeyLatch, f10KeyLatch, leftButtonLatch,
                        rightButtonLatch};
    int turnSigns[2] = {lastTurnSign[0], lastTurnSign[1]};
    // Saved so that a test that changes directory to load files leaves the next test where it
    // started.
    std::filesystem::path workingDirectory = std::filesystem::current_path();

    SceneSnapshot()
    {
        std::copy(std::begin(heartAlive), std::end(heartAlive), heartFlags);
        std::copy(std::begin(diamondAlive), std::end(diamondAlive), diamondFlags);
    }

    // Writes every saved copy back to its global, in the order the members were taken.
    void restore() const
    {
        Shader* shaderGlobals[12] = {&shadowMappingShader, &shadowMappingDepthShader, &shadowTextureShader,
                                     &boundingBoxShader, &pointShadowShader, &pointShadowDepthShader,
                                     &bloomShader, &lightboxShader, &blurShader, &bloomFinalShader,
                                     &lightingShader, &depthShader};
        for (int i = 0; i < 12; ++i)
            *shaderGlobals[i] = shaders[i];
        Model* modelGlobals[8] = {&world, &moon, &sun, &water, &cube, &player, &mountain, &pyramid};
        for (int i = 0; i < 8; ++i)
            *modelGlobals[i] = named[i];
        // Copies back by position, one vector element per array element.
        std::copy(heartModels.begin(), heartModels.end(), hearts);
        std::copy(diamondModels.begin(), diamondModels.end(), diamonds);
        trees = treeModels;
        objects = objectModels;
        objectsDirectory = directory;
        float* floatGlobals[14] = {&groundHeight, &playerHeight, &jumpPeak, &jumpStep, &worldAngleX,
                                   &worldAngleY, &worldAngleZ, &orbitAngle, &waterAngle, &spinAngle,
                                   &deltaTime, &rotationSpeed, &lastFrame, &objectScale};
        for (int i = 0; i < 14; ++i)
            *floatGlobals[i] = floats[i];
        bool* flagGlobals[7] = {&jumping, &jumpFalling, &nightMode, &showBoundingBoxes, &polygonFill,
                                &particlesActive, &directionalShadow};
        for (int i = 0; i < 7; ++i)
            *flagGlobals[i] = flags[i];
        std::copy(std::begin(heartFlags), std::end(heartFlags), heartAlive);
        std::copy(std::begin(diamondFlags), std::end(diamondFlags), diamondAlive);
        heartsLeft = counts[0];
        diamondsLeft = counts[1];
        woodTexture = wood;
        glm::mat4* matrixGlobals[8] = {&worldRotation, &orbitRotation, &spinRotation, &model, &view, &projection,
                                       &lightView, &lightSpaceMatrix};
        for (int i = 0; i < 8; ++i)
            *matrixGlobals[i] = matrices[i];
        shadowTransforms = cubeFaces;
        camera = cameras[0];
        playerCamera = cameras[1];
        worldCamera = cameras[2];
        particles = burst;
        particleModels = burstModels;
        heartBurstModels = heartBurst;
        diamondBurstModels = diamondBurst;
        heartBurstSource = heartSource;
        diamondBurstSource = diamondSource;
        boundingBoxes = records;
        keyStateReader = keys;
        bool* latchGlobals[14] = {&nKeyLatch, &bKeyLatch, &helpKeyLatch, &f2KeyLatch, &f3KeyLatch, &f4KeyLatch,
                                  &f5KeyLatch, &f6KeyLatch, &f7KeyLatch, &f8KeyLatch, &f9KeyLatch, &f10KeyLatch,
                                  &leftButtonLatch, &rightButtonLatch};
        for (int i = 0; i < 14; ++i)
            *latchGlobals[i] = latches[i];
        std::copy(std::begin(turnSigns), std::end(turnSigns), lastTurnSign);
        // Throws std::filesystem::filesystem_error if the saved directory can no longer be
        // entered.
        std::filesystem::current_path(workingDirectory);
    }
};

// The snapshot is taken at construction, so the guard must exist before the test changes any
// global; SceneSnapshot is complete only in this file, which is why the constructor and destructor
// are defined here for unique_ptr to delete it.
SceneStateGuard::SceneStateGuard() : saved(std::make_unique<SceneSnapshot>()) {}

SceneStateGuard::~SceneStateGuard()
{
    saved->restore();
    // After the globals, GL state the scene code leaves set: no program bound, filled polygons
    // whatever the polygonFill flag was, and texture unit 0 active.
    glUseProgram(0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glActiveTexture(GL_TEXTURE0);
}

void clearSceneLists()
{
    // Resets the load counters, so a set-up counts its models and texture bytes from zero.
    modelsLoaded.clear();
    textureBytesLoaded = 0;
    objects.clear();
    trees.clear();
    // Empty optionals, so the burst sources are made again by the next set-up.
    heartBurstSource.reset();
    diamondBurstSource.reset();
}

std::string setUpShippedFrame()
{
    clearSceneLists();
    ::testing::internal::CaptureStdout();
    // Render targets are made before the scene, in the order of the game's start-up.
    createShadowTargets();
    createBloomTargets();
    setUpScene();
    return ::testing::internal::GetCapturedStdout();
}
