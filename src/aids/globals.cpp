// Definitions of the player's aids' state, in the order of globals.h.
#include "aids/globals.h"

float roundSeconds = 0.0f;
bool roundWon = false;
bool rKeyLatch = false;
int roundsWon = 0;
float bestRoundSeconds = 0.0f;

bool pKeyLatch = false;

bool startCardShown = true;
bool helpOverlayOn = false;
bool hKeyLatch = false;

float shownSpeed = 0.5f;
float speedNoticeSeconds = 0.0f;

int guidedItem = -1;
float guidedDistance = 0.0f;

Shader flatProgram;
FlatMesh flatStream;
FlatMesh ringMesh;
FlatMesh haloMesh;
