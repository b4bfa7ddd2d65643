// Geometry built in code: the full-screen quad and the wooden crate.
#pragma once

#include "assets/shader.h"

// A triangle strip over the whole viewport, texture coordinates at location 1.
void renderQuad();
// The crate at (-20, -20, 0) times the object scale, wood on unit 0; leaves unit 1 active.
void drawCrate(Shader& shader);
