// The rules: touching a heart or diamond collects it, touching an obstacle turns the planet back.
#pragma once

// Runs the rules on the box records of the scene pass that has just run; none while paused.
void checkCollisions();
// The same rules at a point along a frame's path: collects what the player touches there and,
// instead of turning the planet back, tells whether an obstacle is touched.
bool checkCollisionsAlongPath();
// A new burst of particleCount copies of the item at the player: kind 1 hearts, 2 diamonds.
void spawnBurst(int kind);
// Turns back one frame's planet rotation for every movement key held.
void undoRotation();
