// Draw functions of the scene's objects: each builds its matrix from the game state, hands it
// unscaled to its model (the box records read it there), then draws scaled by objectScale.
#include "scene/draw.h"

#include <glm/gtc/matrix_transform.hpp>

#include "game/planet_turn.h"
#include "state/aids.h"
#include "state/app.h"
#include "state/game.h"
#include "state/input.h"
#include "state/scene.h"
#include "scene/sea_cover.h"
#include "scene/shadow_receivers.h"

namespace {

constexpr glm::vec3 axisX(1.0f, 0.0f, 0.0f);
constexpr glm::vec3 axisY(0.0f, 1.0f, 0.0f);
constexpr glm::vec3 axisZ(0.0f, 0.0f, 1.0f);
constexpr float sunkBelowRadius = 10.0f;  // mountain and pyramid origins lie this far inside the radius
constexpr float orbitDistance = 10.0f;    // sun and moon, before objectScale (which enters twice)
constexpr float playerLift = 0.1f;        // the player's feet above playerHeight
constexpr float playerTiltDegrees = -10.0f;
constexpr float itemMiddle = 0.6f;  // an item's middle above its origin, along its up
constexpr float burstGone = 1.2f;   // a burst's copy this near the camera is not drawn...
constexpr float burstWhole = 3.0f;  // ...and one this far or further is drawn whole

// The opacity the draws give a model this frame, as the aids left it: 1 for everything they do
// not fade.
float seeThroughOpacity(const Model& m)
{
    for (int i = 0; i < 10; ++i) {
        if (&m == &hearts[i])
            return itemOpacity[i];
        if (&m == &diamonds[i])
            return itemOpacity[10 + i];
        if (i < static_cast<int>(trees.size()) && &m == &trees[i])
            return treeOpacity[i];
    }
    return 1.0f;
}

// A see-through object drawn now, blended over what is there. Its nearest surface is found first
// (depth only), then only that surface is tinted in: a faded tree shows the ground through it,
// not its own inner tiers and far side. Its depth stays, so a later see-through object behind it
// is hidden by it as by a pane of glass.
void drawSeeThroughNow(const SeeThroughDraw& d)
{
    const GLboolean blend = glIsEnabled(GL_BLEND);
    d.shader->use();
    d.shader->setMat4("model", d.matrix);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    d.object->Draw(*d.shader);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_EQUAL);
    glDepthMask(GL_FALSE);
    d.shader->setFloat("opacity", d.opacity);
    d.object->Draw(*d.shader);
    d.shader->setFloat("opacity", 1.0f);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    if (!blend)
        glDisable(GL_BLEND);
}

// Draws the object under the scaled matrix, see-through below an opacity of 1. A see-through
// object waits for the end of the scene pass when its program takes an opacity; a program
// without one (the shadow depth passes) draws it whole, shadow and all.
void drawFaded(Model& object, Shader& shader, const glm::mat4& scaled, float opacity)
{
    if (opacity < 1.0f && glGetUniformLocation(shader.id, "opacity") >= 0) {
        const SeeThroughDraw d{&object, &shader, scaled, opacity};
        if (keepSeeThroughDraws)
            seeThroughDraws.push_back(d);
        else
            drawSeeThroughNow(d);
        return;
    }
    shader.setMat4("model", scaled);
    object.Draw(shader);
}

// The common tail: the model keeps the unscaled matrix, the shader gets the scaled one, with the
// opacity the aids gave the object.
void drawAt(Model& object, Shader& shader, const glm::mat4& matrix)
{
    object.setModelMatrix(matrix);
    model = glm::scale(matrix, glm::vec3(objectScale));
    drawFaded(object, shader, model, seeThroughOpacity(object));
}

// The opacity of a burst's copy placed by matrix (unscaled): it fades out as it nears the camera,
// as the items do, so a copy drifting past the lens never fills the view with one slab of colour.
float burstCopyOpacity(const glm::mat4& matrix)
{
    const glm::vec3 middle = glm::vec3(matrix[3]) + glm::normalize(glm::vec3(matrix[1])) * itemMiddle;
    const float depth = -(camera.getViewMatrix() * glm::vec4(middle, 1.0f)).z;
    return glm::clamp((depth - burstGone) / (burstWhole - burstGone), 0.0f, 1.0f);
}

// The player's frame: tilted forward a little so the planet's top shows ahead of the camera.
glm::mat4 playerFrame(float height)
{
    glm::mat4 frame = glm::rotate(glm::mat4(1.0f), glm::radians(playerTiltDegrees), axisX);
    return glm::translate(frame, glm::vec3(0.0f, height, 0.0f));
}

} // namespace

glm::mat4 planetRotation() { return planetRotationAt(planetAnglesNow()); }

glm::mat4 pyramidMatrix()
{
    model = glm::rotate(glm::mat4(1.0f), glm::radians(-85.0f), axisZ);
    model = glm::rotate(model, glm::radians(20.0f), axisX);
    model = glm::translate(model, glm::vec3(0.0f, world.getRadius() - sunkBelowRadius, 0.0f));
    return worldRotation * model;
}

glm::mat4 playerMatrix() { return playerFrame(playerHeight + playerLift); }

glm::mat4 burstCopyMatrix(const Particle& p)
{
    return glm::translate(playerFrame(playerHeight), glm::vec3(p.x, p.y, p.z));
}

glm::mat4 mountainMatrix()
{
    model = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), axisZ);
    model = glm::rotate(model, glm::radians(20.0f), axisX);
    model = glm::rotate(model, glm::radians(180.0f), axisY);
    model = glm::translate(model, glm::vec3(0.0f, world.getRadius() - sunkBelowRadius, 0.0f));
    return worldRotation * model;
}

glm::mat4 itemMatrix(const Model& item) { return worldRotation * (item.getStartMatrix() * spinRotation); }

void placeScene()
{
    worldRotation = planetRotation();
    world.setModelMatrix(worldRotation);
    pyramid.setModelMatrix(pyramidMatrix());
    player.setModelMatrix(playerMatrix());
    mountain.setModelMatrix(mountainMatrix());
    for (Model& tree : trees)
        tree.setModelMatrix(worldRotation * tree.getStartMatrix());
    for (int i = 0; i < 10; ++i) {
        if (heartAlive[i])
            hearts[i].setModelMatrix(itemMatrix(hearts[i]));
        if (diamondAlive[i])
            diamonds[i].setModelMatrix(itemMatrix(diamonds[i]));
    }
}

void drawSeeThroughLast()
{
    for (const SeeThroughDraw& d : seeThroughDraws)
        drawSeeThroughNow(d);
    seeThroughDraws.clear();
}

// In the day's lit pass, the ground no shadow can reach skips the shadow test.
void drawWorld(Shader& shader)
{
    worldRotation = planetRotation();
    if (!shadowReceiversApply(shader)) {
        drawAt(world, shader, worldRotation);
        return;
    }
    world.setModelMatrix(worldRotation);
    model = glm::scale(worldRotation, glm::vec3(objectScale));
    drawGroundSplit(shader, model);
}

void drawPyramid(Shader& shader) { drawAt(pyramid, shader, pyramidMatrix()); }

void drawPlayer(Shader& shader) { drawAt(player, shader, playerMatrix()); }

void drawMountain(Shader& shader) { drawAt(mountain, shader, mountainMatrix()); }

void drawTrees(Shader& shader)
{
    for (Model& tree : trees)
        drawAt(tree, shader, worldRotation * tree.getStartMatrix());
}

void drawHearts(Shader& shader)
{
    for (int i = 0; i < 10; ++i) {
        if (heartAlive[i])
            drawAt(hearts[i], shader, itemMatrix(hearts[i]));
    }
}

void drawMoon(Shader& shader)
{
    const float distance = orbitDistance * objectScale;
    model = orbitRotation * glm::translate(glm::mat4(1.0f), glm::vec3(distance, distance, 0.0f));
    drawAt(moon, shader, worldRotation * model);
}

void drawSun(Shader& shader)
{
    const float distance = -orbitDistance * objectScale;
    model = orbitRotation * glm::translate(glm::mat4(1.0f), glm::vec3(distance, distance, 0.0f));
    drawAt(sun, shader, worldRotation * model);
}

// The water turns apart from the planet; where the land covers it, its triangles are left out.
void drawWater(Shader& shader)
{
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), waterAngle, axisX);
    if (!seaCoverApplies()) {
        drawAt(water, shader, turn);
        return;
    }
    water.setModelMatrix(turn);
    model = glm::scale(turn, glm::vec3(objectScale));
    shader.setMat4("model", model);
    drawUncoveredWater(shader, glm::transpose(glm::mat3(worldRotation)) * glm::mat3(turn));
}

void drawDiamonds(Shader& shader)
{
    for (int i = 0; i < 10; ++i) {
        if (diamondAlive[i])
            drawAt(diamonds[i], shader, itemMatrix(diamonds[i]));
    }
}

// A particle ages once per scene pass, so its life counts passes, not frames. A copy drifting
// past the camera fades out before it can fill the view.
void drawParticles(Shader& shader)
{
    for (int i = 0; i < particleCount; ++i) {
        Particle& p = particles[i];
        if (!p.active || !(p.life > 0.0f))
            continue;
        if (!worldPaused) {  // a paused burst hangs where it is, neither drifting nor fading
            p.step = deltaTime;
            p.update();
        }
        particleModels[i].setModelMatrix(playerFrame(playerHeight));
        const glm::mat4 placed = burstCopyMatrix(p);
        const float opacity = burstCopyOpacity(placed);
        model = glm::scale(placed, glm::vec3(objectScale));
        if (opacity > 0.0f)
            drawFaded(particleModels[i], shader, model, opacity);
    }
}
