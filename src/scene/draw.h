// Draw functions of the scene's objects: each builds its model matrix from the game state,
// hands it to the model, and draws with the program of the current pass.
#pragma once

#include "assets/shader.h"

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
