// One frame of play at a fixed step: the game's frame without the clock, the swap and the
// heads-up layer.
#include "played_frame.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "aids/blocked_notice.h"
#include "state/aids.h"
#include "aids/glide.h"
#include "aids/item_guide.h"
#include "game/pause.h"
#include "aids/player_aids.h"
#include "aids/round.h"
#include "app/frame.h"
#include "state/app.h"
#include "app/scene_setup.h"
#include "state/game.h"
#include "state/input.h"
#include "input/controls.h"
#include "input/tap_step.h"
#include "scene/path_sweep.h"
#include "scene/scene_pass.h"
#include "text/notices.h"

std::set<int> heldKeys;

namespace {

int scriptedKey(int code) { return heldKeys.count(code) ? GLFW_PRESS : GLFW_RELEASE; }
int noButton(int) { return GLFW_RELEASE; }

void startFreshRound()
{
    roundSeconds = 0.0f;
    roundWon = false;
    worldPaused = false;
    lastTurnSign[0] = lastTurnSign[1] = 0;
}

} // namespace

ScriptedPlay::ScriptedPlay() : savedKeys(keyStateReader), savedButtons(buttonStateReader)
{
    clearSceneLists();
    setUpScene();
    keyStateReader = scriptedKey;
    buttonStateReader = noButton;
    startGlide();  // over the scripted keys, as the game starts it over the keyboard
    heldKeys.clear();
    glViewport(0, 0, 300, 200);
    startFreshRound();
}

ScriptedPlay::~ScriptedPlay()
{
    stopGlide();
    keyStateReader = savedKeys;
    buttonStateReader = savedButtons;
    glViewport(0, 0, 1200, 800);
    startFreshRound();
    camera = playerCamera;
}

// The rules run inside the scene passes; nothing here looks at what they draw, so the rasterizer
// drops it before a pixel is shaded.
void runRulePasses(Shader& depthPass, Shader& litPass)
{
    glEnable(GL_RASTERIZER_DISCARD);
    for (Shader* pass : {&depthPass, &litPass}) {
        pass->use();
        pass->setMat4("projection", projection);
        pass->setMat4("view", view);
        pass->setMat4("lightSpaceMatrix", lightSpaceMatrix);
        renderScene(*pass);
    }
    glDisable(GL_RASTERIZER_DISCARD);
}

void playFixedFrame(float seconds)
{
    stepFrame(seconds, [] { runRulePasses(shadowMappingDepthShader, shadowMappingShader); });
}
