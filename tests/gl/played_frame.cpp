// One frame of play at a fixed step: the game's frame without the clock, the swap and the
// heads-up layer.
#include "played_frame.h"

#include <GL/glew.h>

#include "aids/blocked_notice.h"
#include "aids/glide.h"
#include "aids/item_guide.h"
#include "aids/pause.h"
#include "aids/player_aids.h"
#include "aids/round.h"
#include "app/frame.h"
#include "app/globals.h"
#include "input/controls.h"
#include "input/tap_step.h"
#include "scene/path_sweep.h"
#include "scene/scene_pass.h"

// Runs the steps in the game's own order: the pause hold and turn bookkeeping before input,
// limitFirstFrameOfPress right after processInput, the jump and rule sweep before the camera
// matrices, both shadow passes, then sky, collectibles, round and the aids.
void playFixedFrame(float seconds)
{
    // Set in place of the clock, so every step below reads this fixed step.
    deltaTime = seconds;
    holdWorldWhilePaused();
    markFrameStart();
    rememberTurnBeforeInput();
    beginGlideFrame();
    processInput();
    limitFirstFrameOfPress();
    updatePlayerAids();
    chooseShadowPrograms();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    updateLightTransforms();
    stepJump();
    sweepRulesAlongFramePath();
    updateCameraMatrices();
    for (Shader* pass : {&shadowMappingDepthShader, &shadowMappingShader}) {
        pass->use();
        pass->setMat4("projection", projection);
        pass->setMat4("view", view);
        pass->setMat4("lightSpaceMatrix", lightSpaceMatrix);
        renderScene(*pass);
    }
    animateSky();
    countCollectibles();
    updateRound();
    updateBlockedNotice();
    endGlideWhenBlocked();
    updateItemGuide();
}
