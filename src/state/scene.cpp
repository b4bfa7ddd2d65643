// Definitions of the scene pass's scratch state.
#include "state/scene.h"

BoundingBox currentBox;
PathPoint frameStartPlace{0.0f, 0.0f, 0.0f};
std::vector<SeeThroughDraw> seeThroughDraws;
bool keepSeeThroughDraws = false;
void (*drawUnderSeeThrough)() = nullptr;
SeaCover seaCover;
bool seaCoverOn = true;
ShadowReceivers shadowReceivers;
bool shadowReceiversOn = true;
