// For the scene tests: a snapshot of every global that scene set-up, the scene pass, the rules
// and the frame steps change, so a test can set up a scene of its own and leave no trace.
#pragma once

#include <memory>
#include <string>

struct SceneSnapshot;

class SceneStateGuard {
public:
    SceneStateGuard();   // takes the snapshot
    ~SceneStateGuard();  // puts it back, and the program, polygon mode and directory of the tests

private:
    std::unique_ptr<SceneSnapshot> saved;
};

// A fresh set-up starts from empty model lists, as at the start of the game.
void clearSceneLists();

// The shipped scene and every render target, set up quietly as the game's start-up does them;
// returns what the set-up printed.
std::string setUpShippedFrame();
