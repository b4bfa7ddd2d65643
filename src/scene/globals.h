// Scratch state of the scene pass.
#pragma once

#include "assets/model.h"
#include "game/bounding_box.h"

extern Model currentModel;       // copy of the model whose box record is being built
extern BoundingBox currentBox;   // copy of that model's box, carried into world space
