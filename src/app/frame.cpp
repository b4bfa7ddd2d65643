// One frame of the game loop: clock, input, passes, animation, counts, heads-up text, swap.
#include "app/frame.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>

#include <glm/gtc/matrix_transform.hpp>

#include "aids/glide.h"
#include "game/pause.h"
#include "aids/player_aids.h"
#include "state/aids.h"
#include "state/app.h"
#include "app/hud.h"
#include "app/render_passes.h"
#include "assets/globals.h"
#include "audio/sound_mix.h"
#include "input/controls.h"
#include "state/input.h"
#include "state/scene.h"
#include "input/tap_step.h"
#include "platform/gamepad.h"
#include "scene/path_sweep.h"
#include "scene/scene_pass.h"
#include "showcase/light_markers.h"
#include "showcase/mode_notice.h"
#include "showcase/screenshot.h"
#include "showcase/target_inset.h"
#include "showcase/timing_panel.h"
#include "showcase/world_orbit.h"
#include "text/notices.h"
#include "text/text_renderer.h"

namespace {

// The frame's opening clear, of whatever framebuffer the last frame left bound. That is the
// window after the first frame, and both paths clear the window again before they draw into it
// (the lit pass, the night composite): there the one clear serves both, since a second clear of
// the four samples a pixel costs as much as a twelfth of the day frame on a software renderer.
void clearOpeningTarget()
{
    glClearColor(0.0f, 0.0f, 0.1f, 1.0f);
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    if (bound != 0)
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Said as the slow frame ends, before the next one can be just as slow.
void nameSlowFrame(double seconds)
{
    std::vector<std::string> programs;
    for (const Shader& program : passPrograms()) {
        const auto found = programSources.find(program.id);
        programs.push_back(found != programSources.end() ? found->second : "program " + std::to_string(program.id));
    }
    const std::string line = slowFrameLine(seconds, programs);
    if (!line.empty())
        std::cout << line << std::endl;
}

// Esc pressed while a slow frame was drawn closes the game now, not after one more such frame.
void closeOnEscapeAtFrameEnd()
{
    if (keyPressed(GLFW_KEY_ESCAPE))
        glfwSetWindowShouldClose(window, true);
}

} // namespace

std::string slowFrameLine(double seconds, const std::vector<std::string>& programs)
{
    if (!(seconds > slowFrameSeconds))
        return "";
    char took[32];
    std::snprintf(took, sizeof(took), "%.1f", seconds);
    std::string line = std::string("Slow frame: ") + took + " s; its passes drew with";
    for (std::size_t i = 0; i < programs.size(); ++i)
        line += (i == 0 ? " " : "; ") + programs[i];
    return line;
}

// The clock's step goes to the notices before the pause can hold it: a notice's time runs on
// while the game is paused.
void inputStage()
{
    advanceNotices(deltaTime);
    pollGamepad();
    holdWorldWhilePaused();
    markFrameStart();
    rememberTurnBeforeInput();
    beginGlideFrame();
    processInput();
    limitFirstFrameOfPress();
    updatePlayerAids();
    pollTimingPanelKey();
    pollInsetKey();
    pollOrbitKeys();
    noticeModeChanges();
}

void worldStage()
{
    chooseShadowPrograms();
    updateLightTransforms();
    stepJump();
    sweepRulesAlongFramePath();
    updateCameraMatrices();
}

void drawScenePasses()
{
    if (blendingOn) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    clearOpeningTarget();
    if (nightMode) {
        renderNightPath();
        return;
    }
    drawUnderSeeThrough = drawAidsOnGround;
    renderDayPath();
    drawUnderSeeThrough = nullptr;
}

void passesStage(const std::function<void()>& scenePasses)
{
    scenePasses();
    animateSky();
    countCollectibles();
    updateSound();
    updateAidsAfterPasses();
}

void overlaysStage()
{
    beginPassTiming(TimedPass::overlays);
    // All the frame's text goes to the screen together, over the panels, in one upload and draw.
    textRenderer.beginBatch();
    drawTargetInset();
    drawLightMarkers();
    drawHud();
    drawAidsOverHud();
    drawNotices(!roundWon);
    drawTimingPanel();
    endPassTiming();
    beginPassTiming(TimedPass::text);
    textRenderer.endBatch();
    endPassTiming();
    collectPassTimings();
}

void presentStage(double frameBegan)
{
    handleScreenshotKey();
    glfwSwapBuffers(window);
    glfwPollEvents();
    nameSlowFrame(glfwGetTime() - frameBegan);
    closeOnEscapeAtFrameEnd();
}

void stepFrame(float seconds, const std::function<void()>& scenePasses)
{
    deltaTime = seconds;
    inputStage();
    worldStage();
    passesStage(scenePasses);
}

void runFrame()
{
    const double frameBegan = glfwGetTime();
    updateClock();
    stepFrame(deltaTime);
    overlaysStage();
    presentStage(frameBegan);
}

// A stalled frame (the process stopped, a long start-up) moves the game by one bounded step,
// so the jump, the planet's turn and the sky go on from where they were; the frame-rate line
// reads the interval as it really passed. lastFrame is a float: late in a long run its rounding
// can put it past the clock, which must not run time backwards.
void updateClock()
{
    currentFrame = glfwGetTime();
    frameInterval = std::max(static_cast<float>(currentFrame - lastFrame), 0.0f);
    deltaTime = std::min(frameInterval, longestFrameStep);
    lastFrame = static_cast<float>(currentFrame);
}

void chooseShadowPrograms()
{
    lightingShader = directionalShadow ? shadowMappingShader : pointShadowShader;
    surelyLitLightingShader = directionalShadow ? surelyLitShader : pointSurelyLitShader;
    depthShader = directionalShadow ? shadowMappingDepthShader : pointShadowDepthShader;
}

// Rises at one unit per second to the peak, falls back at the same rate, and snaps to the
// ground on the frame after it has sunk below it.
void stepJump()
{
    if (!jumping)
        return;
    jumpStep = deltaTime;
    if (groundHeight > playerHeight) {
        jumpFalling = false;
        playerHeight = groundHeight;
        jumping = false;
    } else if (jumpPeak > playerHeight && !jumpFalling) {
        playerHeight += jumpStep;
    } else {
        jumpFalling = true;
        playerHeight -= jumpStep;
    }
}

void updateCameraMatrices()
{
    projection = glm::perspective(glm::radians(camera.zoom), aspectRatio, cameraNearPlane, cameraFarPlane);
    view = camera.getViewMatrix();
}

// The rotations are taken before the increment, so this frame's angles show in the next frame.
void animateSky()
{
    orbitRotation = glm::rotate(glm::mat4(1.0f), orbitAngle, glm::vec3(0.0f, 0.0f, 1.0f));
    spinRotation = glm::rotate(glm::mat4(1.0f), spinAngle, glm::vec3(0.0f, 1.0f, 0.0f));
    orbitAngle += deltaTime * rotationSpeed;
    waterAngle += deltaTime * rotationSpeed * 0.5f;
    spinAngle += deltaTime * rotationSpeed;
}

void countCollectibles()
{
    heartsLeft = 0;
    diamondsLeft = 0;
    for (int i = 0; i < 10; ++i) {
        if (heartAlive[i])
            ++heartsLeft;
        if (diamondAlive[i])
            ++diamondsLeft;
    }
}
