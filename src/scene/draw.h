// Draw functions of the scene's objects: each builds its model matrix from the game state,
// hands it to the model, and draws with the program of the current pass.
#pragma once

#include <glm/glm.hpp>

#include "assets/model.h"
#include "assets/shader.h"
#include "state/particle.h"

// The model matrices the draws give their models, from the game state as it stands.
glm::mat4 planetRotation();               // the planet's turn; the draws below read worldRotation
glm::mat4 pyramidMatrix();
glm::mat4 playerMatrix();
glm::mat4 mountainMatrix();
glm::mat4 itemMatrix(const Model& item);  // a heart or diamond, spinning
glm::mat4 burstCopyMatrix(const Particle& p);  // a burst's copy, unscaled, where it has drifted
// Gives the planet, the obstacles, the player and the items still there the matrices the draws
// would give them, without drawing: the rules can then be asked about any state.
void placeScene();

// The see-through objects a scene pass kept back, drawn last over everything else of the pass.
void drawSeeThroughLast();

void drawWorld(Shader& shader);  // also writes worldRotation, which the draws after it read
void drawPyramid(Shader& shader);
void drawPlayer(Shader& shader);
void drawMountain(Shader& shader);
void drawTrees(Shader& shader);
void drawHearts(Shader& shader);    // alive hearts only
void drawMoon(Shader& shader);
void drawSun(Shader& shader);
void drawWater(Shader& shader);
void drawDiamonds(Shader& shader);  // alive diamonds only
void drawParticles(Shader& shader); // advances each live particle one step, then draws it
