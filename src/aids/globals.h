// State of the player's aids around the game: start card, help overlay, speed notice, item
// guide and the round's clock and restart. Nothing here changes the game's own rules.
#pragma once

#include <GL/glew.h>

#include "aids/flat_shapes.h"
#include "assets/shader.h"

// --- the round
extern float roundSeconds;   // play time of this round; stops when everything is collected
extern bool roundWon;        // every item of this round collected; set by the first won frame
extern bool rKeyLatch;       // R was handled and not yet read released
extern int roundsWon;        // rounds won since the game started (nothing is kept between runs)
extern float bestRoundSeconds;  // the shortest of them; meaningful once roundsWon > 0

// --- pause (the flag itself, worldPaused, is the rules' own)
extern bool pKeyLatch;       // P was handled and not yet read released

// --- start card and help
extern bool startCardShown;  // the goal and the main keys over the first seconds of play
extern bool helpOverlayOn;   // H: every key, drawn over the game
extern bool hKeyLatch;       // H was handled and not yet read released

// --- turning speed notice
extern float shownSpeed;          // the turning speed the player was last told about
extern float speedNoticeSeconds;  // how much longer the notice of a changed speed stays

// --- item guide
extern int guidedItem;        // the nearest live item: 0..9 hearts, 10..19 diamonds, -1 none
extern float guidedDistance;  // from the player's axis to that item's, along the ground

// --- flat shapes (made on first use, released at shutdown)
extern Shader flatProgram;  // one colour times a per-vertex opacity
extern FlatMesh flatStream; // refilled by every screen shape
extern FlatMesh ringMesh;   // the touch ring laid under every item, uploaded once
extern FlatMesh haloMesh;   // the wide faint halo around it, uploaded once
