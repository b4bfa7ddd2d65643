// The scene pass: every object drawn with one pass's program, the box records rebuilt from the
// matrices just drawn, the outlines shown on request and the rules run; and the light matrices.
#include "scene/scene_pass.h"

#include <glm/gtc/matrix_transform.hpp>

#include "state/app.h"
#include "game/collisions.h"
#include "state/game.h"
#include "scene/draw.h"
#include "state/scene.h"
#include "scene/primitives.h"

namespace {

// Keeps only the object's up axis: the rules see a segment from its origin, not a box.
constexpr glm::vec3 flattenToUpAxis(0.0f, 1.0f, 0.0f);

void drawScene(Shader& shader)
{
    keepSeeThroughDraws = true;
    drawWorld(shader);  // first: it writes worldRotation, which the others read
    drawPyramid(shader);
    drawPlayer(shader);
    drawMountain(shader);
    drawTrees(shader);
    // The glowing objects are drawn by the night path itself, after this pass.
    if (!nightMode) {
        drawHearts(shader);
        drawMoon(shader);
        drawSun(shader);
        drawWater(shader);
        drawDiamonds(shader);
        drawCrate(shadowTextureShader);
        shader.use();
    }
    // At night a burst's copies glow with the items, drawn by the night path after this pass.
    if (particlesActive && !nightMode)
        drawParticles(shader);
    keepSeeThroughDraws = false;
    // Shapes on the ground (the guide) go in before the see-through objects: a faded tree keeps
    // its nearest surface's depth, which would hide them.
    if (drawUnderSeeThrough)
        drawUnderSeeThrough();
    drawSeeThroughLast();
    shader.use();
}

// The matrix whose box the rules see for an entry of `objects`, chosen by name.
glm::mat4 recordMatrix(const Model& entry)
{
    const std::string name = entry.getName();
    if (name == "World")
        return world.getModelMatrix();
    if (name == "Moon")
        return moon.getModelMatrix();
    if (name == "Sun")
        return sun.getModelMatrix();
    if (name == "Water")
        return water.getModelMatrix();
    if (name == "cube")
        return cube.getModelMatrix();
    if (name == "Player") {
        const glm::mat4 lifted = glm::translate(player.getModelMatrix(), glm::vec3(0.0f, 0.5f, 0.0f));
        return glm::scale(lifted, glm::vec3(1.0f, objectScale, 1.0f));
    }
    if (name == "Mountain")
        return glm::translate(mountain.getModelMatrix(), glm::vec3(0.0f, 2.5f, 0.0f));
    if (name == "Pyramid")
        return glm::translate(pyramid.getModelMatrix(), glm::vec3(0.0f, 2.0f, 0.0f));
    return entry.getModelMatrix();
}

// Draws source's outline under matrix without copying the model: the matrix is lent to it and
// taken back, so the pass leaves every model as it found it.
void drawOutlineAt(Model& source, const glm::mat4& matrix)
{
    const glm::mat4 own = source.getModelMatrix();
    source.setModelMatrix(matrix);
    drawModelBoundingBox(source);
    source.setModelMatrix(own);
}

// Appends the record of source under matrix (its box flattened or whole) and shows the outline.
void recordBox(Model& source, const glm::mat4& matrix, bool flatten, int index, bool drawOutline)
{
    currentBox = source.getBoundingBox();
    currentBox.setModel(flatten ? glm::scale(matrix, flattenToUpAxis) : matrix);
    currentBox.transformCorners();
    boundingBoxes.emplace_back(source.getName(), currentBox.getWorldMin(), currentBox.getWorldMax(), index);
    if (drawOutline)
        drawOutlineAt(source, matrix);
}

} // namespace

void rebuildBoxRecords(bool drawOutlines)
{
    boundingBoxes.clear();
    for (Model& entry : objects)
        recordBox(entry, recordMatrix(entry), true, -1, drawOutlines);
    for (int i = 0; i < 10; ++i) {
        if (heartAlive[i])
            recordBox(hearts[i], hearts[i].getModelMatrix(), false, i, drawOutlines);
        if (diamondAlive[i])
            recordBox(diamonds[i], diamonds[i].getModelMatrix(), false, i, drawOutlines);
        const glm::mat4 lifted = glm::translate(trees[i].getModelMatrix(), glm::vec3(0.0f, 1.0f, 0.0f));
        recordBox(trees[i], glm::scale(lifted, glm::vec3(1.0f, 1.2f, 1.0f)), true, i, drawOutlines);
    }
}

void renderScene(Shader& shader)
{
    drawScene(shader);
    rebuildBoxRecords(showBoundingBoxes);
    checkCollisions();
}

void drawModelBoundingBox(Model& m)
{
    boundingBoxShader.use();
    boundingBoxShader.setMat4("view", view);
    boundingBoxShader.setMat4("projection", projection);
    m.drawBoundingBox(boundingBoxShader, polygonFill);
}

void updateLightTransforms()
{
    if (directionalShadow) {
        lightView = glm::lookAt(lightPos, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        lightSpaceMatrix = lightProjection * lightView;
        return;
    }
    struct CubeFace { glm::vec3 direction; glm::vec3 up; };
    // The face order of a cube map: +X, -X, +Y, -Y, +Z, -Z.
    const CubeFace faces[6] = {
        {{1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},  {{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
        {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},   {{0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}},  {{0.0f, 0.0f, -1.0f}, {0.0f, -1.0f, 0.0f}},
    };
    shadowTransforms.clear();
    for (const CubeFace& face : faces)
        shadowTransforms.push_back(shadowProj * glm::lookAt(lightPos, lightPos + face.direction, face.up));
}
