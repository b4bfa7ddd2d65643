// Scratch state of the scene pass.
#pragma once

#include "game/bounding_box.h"

extern BoundingBox currentBox;   // copy of the box whose record is being built, carried into world space
