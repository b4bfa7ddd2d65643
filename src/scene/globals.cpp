// Definitions of the scene pass's scratch state.
#include "scene/globals.h"

Model currentModel;
BoundingBox currentBox;
