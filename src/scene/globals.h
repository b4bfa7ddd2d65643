// Scratch state of the scene pass.
#pragma once

#include "game/bounding_box.h"
#include "scene/path_sweep.h"

extern BoundingBox currentBox;   // copy of the box whose record is being built, carried into world space
extern PathPoint frameStart;     // where the player stood when this frame's input began
