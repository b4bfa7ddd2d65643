// The scene pass: draw everything with one pass's program, rebuild the box records, run the rules.
#pragma once

#include "assets/model.h"
#include "assets/shader.h"

// shader must be current with every uniform of its pass set except "model".
void renderScene(Shader& shader);
// The box records from the models' current matrices, with their outlines drawn on request.
void rebuildBoxRecords(bool drawOutlines);
void drawModelBoundingBox(Model& m);
// Light-space matrices of this frame: directional, or the six cube faces.
void updateLightTransforms();
