// The render passes of a frame: the day path with shadows, or the night path with bloom.
#include "app/render_passes.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "aids/item_guide.h"
#include "state/app.h"
#include "state/game.h"
#include "state/input.h"
#include "state/scene.h"
#include "scene/draw.h"
#include "scene/glow_area.h"
#include "scene/night_lights.h"
#include "scene/primitives.h"
#include "scene/scene_pass.h"
#include "showcase/target_inset.h"
#include "showcase/timing_panel.h"
#include "state/screen.h"

namespace {

constexpr GLsizei shadowMapSize = 1024;  // pixels, both shadow maps
constexpr int blurPasses = 2 * blurPassPairs;  // five along x, five along y

// Turns a capability off for a scope and gives the frame's setting back after it. Every program
// of the passes writes alpha 1 and the post passes draw opaque full-screen quads, so blending and
// the depth test change nothing there; a software rasteriser would still read back every covered
// sample for them.
class CapabilityOff {
public:
    explicit CapabilityOff(GLenum capability) : capability_(capability), wasOn_(glIsEnabled(capability))
    {
        glDisable(capability_);
    }
    ~CapabilityOff()
    {
        if (wasOn_)
            glEnable(capability_);
    }
    CapabilityOff(const CapabilityOff&) = delete;
    CapabilityOff& operator=(const CapabilityOff&) = delete;

private:
    GLenum capability_;
    GLboolean wasOn_;
};

// The scene passes the player sees draw in the mode F3 chose; the full-screen passes and the
// shadow depth pass always fill, since a quad drawn as lines would blank the picture and a map of
// lines would cast striped shadows.
void drawScenePolygons() { glPolygonMode(GL_FRONT_AND_BACK, polygonFill ? GL_FILL : GL_LINE); }
void drawFilledPolygons() { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); }

const glm::vec3 heartGlowColour(1.0f, 0.0f, 0.0f);    // the hearts burn red
const glm::vec3 diamondGlowColour(0.0f, 1.0f, 0.8f);  // the diamonds burn teal

// A collect burst's copies glow like the item they copy.
glm::vec3 burstGlowColour()
{
    return particleModels.front().getName() == "Heart" ? heartGlowColour : diamondGlowColour;
}

// The sun, moon, hearts, diamonds and water drawn in their light's colour, so they bloom; and
// the copies of a collect burst, which glow like their item.
void drawGlowingObjects()
{
    lightboxShader.use();
    lightboxShader.setMat4("projection", projection);
    lightboxShader.setMat4("view", view);
    lightboxShader.setInt("poolCount", 0);
    lightboxShader.setVec3("lightColor", glm::vec3(1.0f, 1.0f, 0.0f));
    drawSun(lightboxShader);
    lightboxShader.setVec3("lightColor", glm::vec3(0.9f, 0.9f, 1.0f));
    drawMoon(lightboxShader);
    lightboxShader.setVec3("lightColor", heartGlowColour);
    drawHearts(lightboxShader);
    lightboxShader.setVec3("lightColor", diamondGlowColour);
    drawDiamonds(lightboxShader);
    if (particlesActive && !particleModels.empty()) {
        lightboxShader.setVec3("lightColor", burstGlowColour());
        drawParticles(lightboxShader);
    }
    lightboxShader.setVec3("lightColor", glm::vec3(0.0f, 0.5f, 0.5f));
    setWaterPools(lightboxShader, projection * view, camera.position);
    drawWater(lightboxShader);
}

void drawGlowingObjectsAndGuide()
{
    drawGlowingObjects();
    drawGuideInTheWorld();
}

// Pixels one blur pass spreads the glow sideways and up and down: its lookups' step along and
// across its axis, and the texel beyond each that the filter blends in.
glm::ivec2 passReach(int pass)
{
    const glm::vec2 spread = glm::abs(blurSteps[pass / 2].spread);
    const glm::ivec2 reach = glm::ivec2(glm::floor(spread)) + 1;
    return pass % 2 == 0 ? reach : glm::ivec2(reach.y, reach.x);
}

// Confines the draws and clears of a scope to a rectangle of the target.
class ScissorTo {
public:
    explicit ScissorTo(const PixelRect& rect)
    {
        glEnable(GL_SCISSOR_TEST);
        glScissor(rect.x, rect.y, rect.width, rect.height);
    }
    ~ScissorTo() { glDisable(GL_SCISSOR_TEST); }
    ScissorTo(const ScissorTo&) = delete;
    ScissorTo& operator=(const ScissorTo&) = delete;
};

// The blur targets hold glow only inside the area the last frame's passes reached; anywhere else
// they hold the clear colour, which the composite shows as no glow. Each pass of this frame shades
// only as far as the glow has spread so far and reads a little beyond, so what the last frame
// left is wiped first. Targets made anew (their names change) may hold anything.
void wipeOldGlow(const PixelRect& reached)
{
    static PixelRect lastReached;
    static GLuint lastTargets[2] = {0, 0};
    const bool sameTargets = lastTargets[0] == pingpongColorbuffers[0] && lastTargets[1] == pingpongColorbuffers[1];
    const PixelRect stale = sameTargets ? lastReached : PixelRect{0, 0, screenWidth, screenHeight};
    if (stale.width > 0 && stale.height > 0) {
        const ScissorTo old(stale);
        for (GLuint target : pingpongFBO) {
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }
    lastReached = reached;
    lastTargets[0] = pingpongColorbuffers[0];
    lastTargets[1] = pingpongColorbuffers[1];
}

// Ping-pongs the bright image through the two blur targets; returns whether the next pass would
// have been horizontal, which tells where the last result lies. The passes cover the screen, but
// the renderer is asked to shade only where glow can be: around the glowing things, as far as
// the passes so far have spread them. (A software renderer shades every pixel a quad covers, and
// the bright things and their halos fill a part of the night sky only; the early passes, which
// spread the glow least, shade the least.)
bool blurBrightParts()
{
    const GlowingThings glowing = findGlowingThings(projection * view, camera.position, glm::ivec2(screenWidth, screenHeight));
    glm::ivec2 spreadSoFar(0);
    for (int i = 0; i < blurPasses; ++i)
        spreadSoFar += passReach(i);
    wipeOldGlow(glowing.area(spreadSoFar));
    bool horizontal = true;
    bool firstIteration = true;
    spreadSoFar = glm::ivec2(0);
    blurShader.use();
    for (int i = 0; i < blurPasses; ++i) {
        spreadSoFar += passReach(i);
        const ScissorTo glowOnly(glowing.area(spreadSoFar));
        glBindFramebuffer(GL_FRAMEBUFFER, pingpongFBO[horizontal ? 1 : 0]);
        blurShader.setInt("horizontal", horizontal ? 1 : 0);
        blurShader.setVec2("spread", blurSteps[i / 2].spread);
        blurShader.setFloat("centre", blurSteps[i / 2].centre);
        glBindTexture(GL_TEXTURE_2D, firstIteration ? colorBuffers[1] : pingpongColorbuffers[horizontal ? 0 : 1]);
        renderQuad();
        keepBlurAfterPass(i + 1, pingpongFBO[horizontal ? 1 : 0], pingpongColorbuffers[horizontal ? 1 : 0]);
        horizontal = !horizontal;
        firstIteration = false;
    }
    return horizontal;
}

} // namespace

void renderDayPath()
{
    // Depth pass from the shadow light into the 2D map or the cube map.
    beginPassTiming(TimedPass::depth);
    drawFilledPolygons();
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, directionalShadow ? depthMapFBO : depthCubemapFBO);
    glClear(GL_DEPTH_BUFFER_BIT);
    depthShader.use();
    if (directionalShadow) {
        depthShader.setMat4("lightSpaceMatrix", lightSpaceMatrix);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, woodTexture);
    } else {
        for (int i = 0; i < 6; ++i)
            depthShader.setMat4("shadowMatrices[" + std::to_string(i) + "]", shadowTransforms[i]);
        depthShader.setVec3("lightPos", lightPos);
    }
    renderScene(depthShader);
    endPassTiming();

    // Lit pass into the window, reading the map just drawn on unit 1.
    beginPassTiming(TimedPass::lit);
    drawScenePolygons();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    lightingShader.use();
    lightingShader.setMat4("projection", projection);
    lightingShader.setMat4("view", view);
    lightingShader.setVec3("viewPos", camera.position);
    lightingShader.setVec3("lightPos", lightPos);
    if (directionalShadow)
        lightingShader.setMat4("lightSpaceMatrix", lightSpaceMatrix);
    lightingShader.setInt("shadowsOn", shadowsOn ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, woodTexture);
    glActiveTexture(GL_TEXTURE1);
    if (directionalShadow)
        glBindTexture(GL_TEXTURE_2D, depthMap);
    else
        glBindTexture(GL_TEXTURE_CUBE_MAP, depthCubemap);
    glBindSampler(1, directionalShadow ? shadowMapSampler : shadowCubeSampler);
    {
        const CapabilityOff opaque(GL_BLEND);
        renderScene(lightingShader);
    }
    glBindSampler(1, 0);
    endPassTiming();

    // The crate's program keeps these for the scene passes of the next frame.
    shadowTextureShader.use();
    shadowTextureShader.setMat4("projection", projection);
    shadowTextureShader.setMat4("view", view);
    shadowTextureShader.setVec3("lightPos", lightPos);
    shadowTextureShader.setVec3("viewPos", camera.position);
    shadowTextureShader.setMat4("lightSpaceMatrix", lightSpaceMatrix);
}

void renderNightPath()
{
    const CapabilityOff opaque(GL_BLEND);

    // HDR pass: the scene under the point lights, then the glowing objects on top.
    beginPassTiming(TimedPass::nightScene);
    drawScenePolygons();
    glBindFramebuffer(GL_FRAMEBUFFER, hdrFBO);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    bloomShader.use();
    bloomShader.setMat4("projection", projection);
    bloomShader.setMat4("view", view);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, woodTexture);
    setNightLights(bloomShader, projection * view, camera.position);
    // The see-through objects go in last, over the glowing ones and the guide on the ground, which
    // their nearest surfaces' depth would otherwise hide.
    drawUnderSeeThrough = drawGlowingObjectsAndGuide;
    renderScene(bloomShader);
    drawUnderSeeThrough = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    endPassTiming();

    const CapabilityOff fullScreen(GL_DEPTH_TEST);
    drawFilledPolygons();
    beginPassTiming(TimedPass::blur);
    const bool horizontal = blurBrightParts();
    endPassTiming();

    // Composite into the window: scene plus blurred bright parts, tone-mapped.
    beginPassTiming(TimedPass::composite);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    bloomFinalShader.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorBuffers[0]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, pingpongColorbuffers[horizontal ? 0 : 1]);
    bloomFinalShader.setInt("bloom", bloomOn ? 1 : 0);
    bloomFinalShader.setFloat("exposure", exposure);
    renderQuad();
    endPassTiming();
}

std::vector<Shader> passPrograms()
{
    if (nightMode)
        return {bloomShader, lightboxShader, blurShader, bloomFinalShader};
    return {depthShader, lightingShader};
}
