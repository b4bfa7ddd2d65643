// For the play tests: the shipped scene played with scripted keys, and one frame as the game
// plays it by day, at a fixed time step, with the calls of the game's own frame in its order (the
// glide's among them) and nothing drawn over the scene: the guide then reads the result, as the
// screen of the next frame shows it.
#pragma once

#include <set>

#include "assets/shader.h"
#include "state/input.h"
#include "scene_state.h"

// The keys down in the scripted play; the game reads them in place of the keyboard.
extern std::set<int> heldKeys;

// While it lives: the shipped scene set up afresh, the keys read from heldKeys (none down), no
// mouse button, the glide on, a small viewport and a fresh round. Everything is put back after.
class ScriptedPlay {
public:
    ScriptedPlay();
    ~ScriptedPlay();

private:
    SceneStateGuard guard;
    KeyStateReader savedKeys = nullptr;
    KeyStateReader savedButtons = nullptr;
};

// The game's scene passes as far as the rules go: depth, then lit, each placing the scene and
// running the rules, with nothing drawn.
void runRulePasses(Shader& depthPass, Shader& litPass);
// One frame of the game (stepFrame) at that step, its scene passes the rule passes above.
void playFixedFrame(float seconds);
