// Scratch state of the scene pass.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "assets/model.h"
#include "assets/shader.h"
#include "game/bounding_box.h"
#include "scene/path_sweep.h"

extern BoundingBox currentBox;   // copy of the box whose record is being built, carried into world space
extern PathPoint frameStart;

// A draw of a see-through object, kept for the end of the scene pass (see draw.h).
struct SeeThroughDraw {
    const Model* object;
    Shader* shader;
    glm::mat4 matrix;  // scaled, as the program's "model"
    float opacity;
};
extern std::vector<SeeThroughDraw> seeThroughDraws;  // this scene pass's, in draw order
extern bool keepSeeThroughDraws;                     // true while a scene pass draws its objects     // where the player stood when this frame's input began
