// Scene set-up: the shader programs, the models, their places on the planet, the player's
// heights, the cameras, the crate texture and the sampler units; and the shutdown release.
#include "app/scene_setup.h"

#include <glm/gtc/matrix_transform.hpp>

#include "state/app.h"
#include "assets/globals.h"
#include "assets/texture.h"
#include "state/input.h"
#include "scene/sea_cover.h"
#include "scene/shadow_receivers.h"

namespace {

constexpr glm::vec3 axisX(1.0f, 0.0f, 0.0f);
constexpr glm::vec3 axisY(0.0f, 1.0f, 0.0f);
constexpr glm::vec3 axisZ(0.0f, 0.0f, 1.0f);
constexpr float itemHeightAboveRadius = 6.5f;  // hearts and diamonds float this far past the radius
constexpr float treeHeightAboveRadius = 4.8f;  // tree feet, model units past the radius as loaded
constexpr float groundAboveHalfRadius = 1.5f;  // groundHeight = scaled radius / 2 + this
constexpr float jumpHeight = 0.7f;             // jumpPeak - groundHeight

void buildShaderPrograms()
{
    shadowMappingShader = Shader("Shader/ShadowMapping.vert", "Shader/ShadowMapping.frag");
    shadowMappingDepthShader = Shader("Shader/ShadowMappingDepth.vert", "Shader/ShadowMappingDepth.frag");
    shadowTextureShader = Shader("Shader/ShadowMapping.vert", "Shader/ShadowTexture.frag");
    boundingBoxShader = Shader("Shader/BoundingBoxShader.vert", "Shader/BoundingBoxShader.frag");
    pointShadowShader = Shader("Shader/PointShadow.vert", "Shader/PointShadow.frag");
    surelyLitShader = Shader("Shader/ShadowMapping.vert", "Shader/ShadowMapping.frag", nullptr, "SURELY_LIT");
    pointSurelyLitShader = Shader("Shader/PointShadow.vert", "Shader/PointShadow.frag", nullptr, "SURELY_LIT");
    pointShadowDepthShader = Shader("Shader/PointShadowDepth.vert", "Shader/PointShadowDepth.frag",
                                    "Shader/PointShadowDepth.geom");
    bloomShader = Shader("Shader/Bloom.vert", "Shader/Bloom.frag");
    lightboxShader = Shader("Shader/Bloom.vert", "Shader/Lightbox.frag");
    blurShader = Shader("Shader/Blur.vert", "Shader/Blur.frag");
    bloomFinalShader = Shader("Shader/BloomFinal.vert", "Shader/BloomFinal.frag");
}

// The load order is also the order of `objects`.
void loadSceneModels()
{
    moon = loadObject("Moon.obj");
    sun = loadObject("Sun.obj");
    world = loadObject("World.obj");
    water = loadObject("Water.obj");
    cube = loadObject("cube.txt");
    player = loadObject("Player.obj");
    mountain = loadObject("Mountain.obj");
    pyramid = loadObject("Pyramid.obj");
}

// The products of i are radians as they stand: they scatter the items over the sphere.
void placeCollectiblesAndTrees(float radius)
{
    const float itemHeight = radius + itemHeightAboveRadius;
    for (int i = 0; i < 10; ++i) {
        const float f = static_cast<float>(i);

        hearts[i] = loadObject("Heart.obj");
        model = glm::mat4(1.0f);
        model = glm::rotate(model, glm::radians(-30.0f), axisX);
        model = glm::rotate(model, f * -7.0f * 3.0f, axisZ);
        model = glm::rotate(model, f * -11.0f * 5.0f, axisY);
        model = glm::translate(model, glm::vec3(0.0f, itemHeight, 0.0f));
        hearts[i].setStartMatrix(model);

        diamonds[i] = loadObject("Diamond.obj");
        model = glm::mat4(1.0f);
        model = glm::rotate(model, glm::radians(-22.5f), axisX);
        model = glm::rotate(model, f * 17.0f * 2.0f, axisZ);
        model = glm::rotate(model, f * 13.0f * 3.0f, axisX);
        model = glm::translate(model, glm::vec3(0.0f, itemHeight, 0.0f));
        diamonds[i].setStartMatrix(model);

        trees.push_back(loadObject("Tree.obj"));
        model = glm::mat4(1.0f);
        model = glm::rotate(model, f * -2.0f * 7.0f, axisZ);
        model = glm::rotate(model, f * -19.0f * 11.0f, axisX);
        model = glm::translate(model, glm::vec3(0.0f, radius + treeHeightAboveRadius, 0.0f));
        trees[i].setStartMatrix(model);

        heartAlive[i] = true;
        diamondAlive[i] = true;
    }
}

// The planet is drawn objectScale times larger; the player stands on the scaled planet.
void setPlayerHeights()
{
    world.setRadius(world.getRadius() * objectScale);
    groundHeight = world.getRadius() / 2.0f + groundAboveHalfRadius;
    playerHeight = groundHeight;
    jumpPeak = groundHeight + jumpHeight;
}

void nameCameras()
{
    worldCamera.setName("world");
    playerCamera.setName("player");
    camera = playerCamera;
}

void bindSamplerUnits()
{
    bloomShader.use();
    bloomShader.setInt("diffuseTexture", 0);
    blurShader.use();
    blurShader.setInt("image", 0);
    bloomFinalShader.use();
    bloomFinalShader.setInt("scene", 0);
    bloomFinalShader.setInt("bloomBlur", 1);
    shadowMappingShader.use();
    shadowMappingShader.setInt("diffuseTexture", 0);
    shadowMappingShader.setInt("shadowMap", 1);
    shadowMappingDepthShader.use();
    shadowMappingDepthShader.setInt("depthMap", 0);
    pointShadowShader.use();
    pointShadowShader.setInt("diffuseTexture", 0);
    pointShadowShader.setInt("depthMap", 1);
    pointShadowShader.setFloat("far_plane", shadowFarPlane);
    pointShadowDepthShader.use();
    pointShadowDepthShader.setFloat("far_plane", shadowFarPlane);
    pointSurelyLitShader.use();
    pointSurelyLitShader.setFloat("far_plane", shadowFarPlane);
}

} // namespace

Model loadObject(std::string fileName)
{
    Model loaded = loadModelOnce(objectsDirectory + fileName);
    loaded.setName(fileName.substr(0, fileName.size() - 4));
    const std::string name = loaded.getName();
    // Collectibles, trees and burst copies are many; only the scene's unique models are listed.
    if (name != "Heart" && name != "Diamond" && name != "Tree")
        objects.push_back(loaded);
    return loaded;
}

void setUpScene()
{
    buildShaderPrograms();
    loadSceneModels();
    buildSeaCover();
    buildShadowReceivers();
    // The placement uses the radius as loaded, before setPlayerHeights scales it.
    placeCollectiblesAndTrees(world.getRadius());
    setPlayerHeights();
    nameCameras();
    woodTexture = loadTexture("Persistence/Textures/woodbox.png");
    bindSamplerUnits();
}

void releaseScene()
{
    releaseSeaCover();
    releaseShadowReceivers();
    for (Model& m : objects)
        m.releaseBuffers();
    // Their buffers are gone: a later set-up imports the files afresh.
    modelsLoaded.clear();
}
