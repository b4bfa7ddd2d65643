// Definitions of the player's aids' state, in the order of globals.h.
#include "state/aids.h"

float roundSeconds = 0.0f;
bool roundWon = false;
bool rKeyLatch = false;
int roundsWon = 0;
float bestRoundSeconds = 0.0f;

bool pKeyLatch = false;

// The start card is up from the first frame of play.
bool startCardShown = true;
bool helpOverlayOn = false;
bool helpOverlayKeyLatch = false;

// Starts at rotationSpeed's starting value of 0.5 in app.cpp, so the player counts as already told
// about the speed the game begins with.
float shownSpeed = 0.5f;

// -1 until the guide finds a live item.
int guidedItem = -1;
float guidedDistance = 0.0f;
bool guidedJumpCollects = false;
glm::vec2 guidedDirection(0.0f);

int glideKeys = 0;
int nextGlideKeys = 0;
int glideSwingSide = 0;
int turningKeysSeen = 0;
int tapKeys = 0;
float tapSeconds = 0.0f;
bool pressStoppedAtItem = false;
int glideTurns = 0;
KeyStateReader keysWithoutGlide = nullptr;

// Every item starts fully opaque; entries 0..9 are the hearts and 10..19 the diamonds, the same
// numbering as guidedItem.
float itemOpacity[20] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                         1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
float treeOpacity[10] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

glm::vec2 askedTurn(0.0f);
std::string blockingObstacle;

Shader flatProgram;
Shader groundProgram;
FlatMesh flatStream;
GroundRing heartRing;
GroundRing diamondRing;
FlatMesh groundArrowMesh;
FlatMesh groundArrowRimMesh;
