// State of the player's aids around the game: start card, help overlay, speed notice, item
// guide and the round's clock and restart. Nothing here changes the game's own rules.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "assets/shader.h"
#include "state/input.h"

// A vertex of a flat shape: position and opacity (0 transparent .. 1 the shape's colour).
struct FlatVertex {
    glm::vec3 position;
    float opacity;
};

// A vertex array and its buffer of flat vertices.
struct FlatMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLsizei count = 0;
};

// A ring laid on the ground: a faint fill, a bright band inside the edge of the area it marks and
// a dark rim outside it; `reach` is that edge, one distance per direction around the middle.
struct GroundRing {
    FlatMesh fill;
    FlatMesh band;
    FlatMesh rim;
    std::vector<float> reach;
    float spinSpeed = -1.0f;  // the rotation speed reach was measured at
};

// --- the round
extern float roundSeconds;   // play time of this round; stops when everything is collected
extern bool roundWon;        // every item of this round collected; set by the first won frame
extern bool rKeyLatch;       // R was handled and is held (input/key_latch.h)
extern int roundsWon;        // rounds won since the game started (nothing is kept between runs)
extern float bestRoundSeconds;  // the shortest of them; meaningful once roundsWon > 0

// --- pause (the flag itself, worldPaused, is the rules' own)
extern bool pKeyLatch;       // P was handled and is held (input/key_latch.h)

// --- start card and help
extern bool startCardShown;  // the goal and the main keys over the first seconds of play
extern bool helpOverlayOn;   // H: every key, drawn over the game
extern bool helpOverlayKeyLatch;  // H (the help overlay, not F1's console help) was handled and is held

// --- turning speed notice
extern float shownSpeed;          // the turning speed the player was last told about

// --- item guide
extern int guidedItem;           // the nearest live item: 0..9 hearts, 10..19 diamonds, -1 none
extern float guidedDistance;     // from the player's axis to that item's, along the ground
extern bool guidedJumpCollects;  // a jump from where the player stands collects it, whatever its spin
extern glm::vec2 guidedDirection;  // the way to it on the ground: x to the player's side, y ahead

// --- glide (the keys as bits: glideW, glideS, glideA, glideD of glide.h)
extern int glideKeys;        // the turning keys the glide holds in this frame; 0: no glide
extern int nextGlideKeys;    // those it holds from the next frame on
extern int glideSwingSide;   // a glide that swings the item round the player: the side (1 right,
                             // -1 left) the arrow pointed to when it began; 0 for a walk to it
extern int turningKeysSeen;  // turning keys the game's reads found pressed since the frame began
extern int tapKeys;          // the turning keys of the press under way; 0 while none is
extern float tapSeconds;     // how long that press has been read pressed after its first frame
extern bool pressStoppedAtItem;  // that press has stopped level with the guided item near it
extern int glideTurns;       // the turns the glide has taken toward the item after stopping level with it
extern KeyStateReader keysWithoutGlide;  // the key reader the glide adds its keys to; null until started

// --- see-through items and trees
extern float itemOpacity[20];  // 0..9 hearts, 10..19 diamonds; 1 opaque
extern float treeOpacity[10];

// --- blocked notice
extern glm::vec2 askedTurn;          // the planet turn (x, z angles) the keys asked for this frame
extern std::string blockingObstacle; // what the rules last turned the planet back for

// --- flat shapes (made on first use, released at shutdown)
extern Shader flatProgram;          // one colour times a per-vertex opacity
extern Shader groundProgram;        // the same for shapes bent onto the ground, cut at the horizon
extern FlatMesh flatStream;         // refilled by every screen shape
extern GroundRing heartRing;        // laid under every heart, uploaded once the touch area is known
extern GroundRing diamondRing;      // the same under every diamond
extern FlatMesh groundArrowMesh;    // the guide's arrow on the ground, uploaded once
extern FlatMesh groundArrowRimMesh; // its dark rim
