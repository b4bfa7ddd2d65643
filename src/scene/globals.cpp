// Definitions of the scene pass's scratch state.
#include "scene/globals.h"

BoundingBox currentBox;
