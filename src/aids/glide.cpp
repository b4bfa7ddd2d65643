// The glide: it watches the turning keys through the game's own key reads, adds its keys to them
// while it runs, and takes its last step only as far as its stop: the point nearest the guided
// item, or for a swing the turn that brings the item straight ahead or behind.
#include "aids/glide.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "aids/blocked_notice.h"
#include "state/aids.h"
#include "aids/item_guide.h"
#include "game/planet_turn.h"
#include "state/app.h"
#include "state/game.h"
#include "state/input.h"
#include "scene/draw.h"

namespace {

constexpr int stopSearchSteps = 30;      // halvings of one frame's turn in search of the stop
constexpr float leadTrialTurn = 1e-3f;   // radians: a turn this small tells which way leads nearer
constexpr float swingsOverWalks = 3.0f;  // a key that moves the item round this much more than
                                         // nearer swings it
// Near the guided item every step counts: a press toward it, tap or short hold, glides on into
// its touch area once let go; a held key speeds up over its first tenths of a second, so a
// short hold is a short move at any frame rate; and a frame's step that would carry the player
// across the item stops level with it.
constexpr float nearReach = 2.0f;          // ground units from the item's axis
constexpr float nearHoldSeconds = 0.5f;    // a press this short near the item glides on
constexpr float holdRampSeconds = 0.3f;    // a hold reaches full speed after this long
constexpr float shortestTurnedLeg = 0.05f;  // ground units: closer than this, a glide does not turn
constexpr int mostGlideTurns = 2;           // turns a glide takes toward the item after its first leg

int glideBit(int key)
{
    switch (key) {
    case GLFW_KEY_W: return glideW;
    case GLFW_KEY_S: return glideS;
    case GLFW_KEY_A: return glideA;
    case GLFW_KEY_D: return glideD;
    default: return 0;
    }
}

// Every key read of the game comes here once the glide has started. What the keys themselves
// say is passed on unchanged (a tap between two frames still reads pressed only once); the
// glide only notes it and adds its own keys.
int readKeyOrGlide(int key)
{
    const int state = keysWithoutGlide(key);
    const int bit = glideBit(key);
    if (state == GLFW_PRESS)
        turningKeysSeen |= bit;
    return (glideKeys & bit) ? GLFW_PRESS : state;
}

glm::vec3 guidedItemSpot()
{
    const Model& item = guidedItem < 10 ? hearts[guidedItem] : diamonds[guidedItem - 10];
    return glm::vec3(item.getStartMatrix()[3]);
}

// The item's direction from the planet's centre with the planet turned to these angles (x, z),
// turned exactly as the draws turn it.
glm::vec3 itemAt(const glm::vec3& spot, const glm::vec2& angles)
{
    PlanetAngles turned = planetAnglesNow();
    turned.x = angles.x;
    turned.z = angles.y;
    return glm::normalize(planetPointAt(spot, turned));
}

glm::vec3 playerUp() { return glm::normalize(glm::vec3(playerMatrix()[3])); }

// How far the item is from the player, as the straight line between their directions: unlike
// the angle from their dot product it stays exact close up, where the glide stops.
float chordToItem(const glm::vec3& spot, const glm::vec2& angles)
{
    return glm::length(itemAt(spot, angles) - playerUp());
}

// The guide's way to the item, as its arrow shows it: x to the player's side, y ahead.
glm::vec2 wayToItem(const glm::vec3& spot, const glm::vec2& angles)
{
    const glm::vec3 axis = playerUp();
    const glm::vec3 item = itemAt(spot, angles);
    const glm::vec3 way = item - axis * glm::dot(item, axis);
    const glm::vec3 side(1.0f, 0.0f, 0.0f);
    return {glm::dot(way, side), glm::dot(way, glm::cross(axis, side))};
}

// A glide's step ends where the item is nearest (walking), or where the arrow has swung round
// to straight ahead or behind or begins to swing back (swinging).
bool pastTheStop(const glm::vec3& spot, const glm::vec2& before, const glm::vec2& angles)
{
    if (glideSwingSide != 0) {
        const float side = static_cast<float>(glideSwingSide);
        const float now = glm::normalize(wayToItem(spot, angles)).x * side;
        return now <= 0.0f || now > glm::normalize(wayToItem(spot, before)).x * side;
    }
    return chordToItem(spot, angles) >= chordToItem(spot, before);
}

// The part (0..1) of the turn from `from` to `to` at which the glide stops. The turn is short
// (one frame's), so the stop is crossed at most once along it.
float stopPartOfTurn(const glm::vec3& spot, const glm::vec2& from, const glm::vec2& to)
{
    const glm::vec2 turn = to - from;
    const float nudge = 1e-2f;  // of the turn: how far back "getting nearer" is judged from
    if (!pastTheStop(spot, from + turn * (1.0f - nudge), to))
        return 1.0f;
    float low = 0.0f;
    float high = 1.0f;
    for (int i = 0; i < stopSearchSteps; ++i) {
        const float middle = 0.5f * (low + high);
        const bool past = pastTheStop(spot, from + turn * std::max(middle - nudge, 0.0f), from + turn * middle);
        (past ? high : low) = middle;
    }
    return low;
}

// An item to glide to: one a jump from here would not already collect, and not right overhead.
bool guidedItemToReach()
{
    return guidedItem >= 0 && !guidedJumpCollects && guidedDistance > 1e-3f;
}

bool guidedItemNear() { return guidedItem >= 0 && guidedDistance <= nearReach; }

// A tap of these keys, just released, starts a glide: the player walks on, and the way they
// chose leads nearer the guided item.
bool tapStartsGlide(int keys)
{
    const glm::ivec2 turn = glideTurnOf(keys);
    if (turn == glm::ivec2(0) || worldPaused || roundWon || rotationSpeed <= 0.0f ||
        camera.getName() == worldCamera.getName() || !guidedItemToReach())
        return false;
    const glm::vec3 spot = guidedItemSpot();
    const glm::vec2 here(worldAngleX, worldAngleZ);
    const glm::vec2 there = here + glm::vec2(turn) * leadTrialTurn;
    const float nearer = chordToItem(spot, here) - chordToItem(spot, there);
    // Where A and D barely move the player (the planet's x turn has brought the pole of their
    // turn under it), they swing the items round the player instead: a glide then swings the
    // item round until the arrow points straight ahead or behind, and W or S walks to it.
    const glm::vec2 way = glm::normalize(wayToItem(spot, here));
    const glm::vec2 wayThere = glm::normalize(wayToItem(spot, there));
    const float swing = std::fabs(std::atan2(way.x * wayThere.y - way.y * wayThere.x, glm::dot(way, wayThere)));
    const float roundTheItem = swing * chordToItem(spot, here);  // the item's move round the player
    glideSwingSide = 0;
    if (turn.x == 0 && roundTheItem > swingsOverWalks * std::fabs(nearer)) {
        glideSwingSide = way.x > 0.0f ? 1 : -1;
        return std::fabs(wayThere.x) < std::fabs(way.x);
    }
    return nearer > 0.0f;
}

// Tells taps from holds: a press (a chord of keys counts as one) is followed from the first
// frame that reads it to the first that reads every turning key released.
void followPress()
{
    const int seen = turningKeysSeen;
    if (seen != 0) {
        tapSeconds = tapKeys == 0 ? 0.0f : tapSeconds + deltaTime;
        tapKeys |= seen;
        return;
    }
    const float longestGlidingPress = guidedItemNear() ? nearHoldSeconds : glideTapSeconds;
    if (tapKeys != 0 && tapSeconds <= longestGlidingPress && tapStartsGlide(tapKeys)) {
        nextGlideKeys = tapKeys;
        glideTurns = 0;
    }
    tapKeys = 0;
    pressStoppedAtItem = false;
}

// A glide that stops level with the item but beside it turns and walks on along the other way,
// to the point nearest the item: one tap toward an item brings the player to it. Where the
// planet's x turn has brought the pole of the A/D turn near the player, A and D walk round a
// small circle and leave the item ahead or behind: the glide then turns once more, to W or S.
void turnTowardTheItem()
{
    // A swing ends with the item straight ahead or behind: W or S is the player's next tap.
    if (glideTurns >= mostGlideTurns || glideSwingSide != 0) {
        glideTurns = 0;
        return;
    }
    const float ground = world.getBoundingBox().getMax().y * objectScale;
    if (chordToItem(guidedItemSpot(), glm::vec2(worldAngleX, worldAngleZ)) * ground < shortestTurnedLeg)
        return;
    const int key = keyTowardGuidedItem();
    if (key == 0 || (glideBit(key) & glideKeys) != 0)
        return;
    glideSwingSide = 0;
    nextGlideKeys = glideBit(key);
    ++glideTurns;
}

// The glide's turn of this frame ends at its stop, and the glide there.
void shortenStepToTheStop()
{
    if (guidedItem < 0)
        return;
    const glm::vec2 from(angleXBeforeInput, angleZBeforeInput);
    const glm::vec2 to(worldAngleX, worldAngleZ);
    if (from == to)
        return;
    const float part = stopPartOfTurn(guidedItemSpot(), from, to);
    if (part >= 1.0f)
        return;
    const glm::vec2 kept = from + (to - from) * part;
    worldAngleX = kept.x;
    worldAngleZ = kept.y;
    orbitAngle -= 2.0f * (to.y - kept.y);  // A and D turn the sky twice as far
    nextGlideKeys = 0;
    turnTowardTheItem();
}

// Seconds of full-speed turning a hold has made after `held` seconds: it speeds up evenly from
// rest over the ramp, then goes on at full speed.
float rampedTurnSeconds(float held)
{
    return held < holdRampSeconds ? held * held / (2.0f * holdRampSeconds) : held - 0.5f * holdRampSeconds;
}

// The touch area's widest reach around the guided item's foot, as its ring shows it.
float touchReachOfGuidedItem()
{
    const std::vector<float>& reach = (guidedItem < 10 ? heartRing : diamondRing).reach;
    return reach.empty() ? jumpReach : *std::max_element(reach.begin(), reach.end());
}

// A step that first nears the item and then leaves it again, with the point between inside the
// item's touch area, ends at that point: one slow frame cannot carry the player across it.
glm::vec2 stopLevelWhenCrossing(const glm::vec2& from, const glm::vec2& to)
{
    glideSwingSide = 0;  // a held key ends any glide: the stop is where the item is nearest
    const glm::vec3 spot = guidedItemSpot();
    const float part = stopPartOfTurn(spot, from, to);
    if (part <= 0.0f || part >= 1.0f)
        return to;
    const glm::vec2 level = from + (to - from) * part;
    const float ground = world.getBoundingBox().getMax().y * objectScale;
    return chordToItem(spot, level) * ground <= touchReachOfGuidedItem() ? level : to;
}

// A turning key held near the guided item: after the first frame's tap step the turn speeds up
// along the ramp, and a step across the item stops level with it. A short press stays there; a
// longer hold walks on, as the player plainly means to.
void stepHeldNearItem()
{
    if (!guidedItemNear() || tapKeys == 0)
        return;
    const glm::vec2 from(angleXBeforeInput, angleZBeforeInput);
    const glm::vec2 made = glm::vec2(worldAngleX, worldAngleZ) - from;
    const float largest = std::max(std::fabs(made.x), std::fabs(made.y));
    if (largest == 0.0f)
        return;
    glm::vec2 to = from + made;
    if (pressStoppedAtItem && tapSeconds <= nearHoldSeconds) {
        to = from;
    } else if (tapSeconds > 0.0f) {  // past the press's first frame
        const float held = tapSeconds - deltaTime;
        const float allowed = rotationSpeed * (rampedTurnSeconds(held + deltaTime) - rampedTurnSeconds(held));
        if (largest > allowed)
            to = from + made * (allowed / largest);
    }
    if (!pressStoppedAtItem) {
        const glm::vec2 end = to;
        to = stopLevelWhenCrossing(from, to);
        pressStoppedAtItem = to != end;
    }
    worldAngleX = to.x;
    worldAngleZ = to.y;
    orbitAngle -= 2.0f * (made.y - (to.y - from.y));  // A and D turn the sky twice as far
}

} // namespace

int keyTowardGuidedItem()
{
    if (guidedItem < 0)
        return 0;
    const glm::vec3 spot = guidedItemSpot();
    const glm::vec2 here(worldAngleX, worldAngleZ);
    const float now = chordToItem(spot, here);
    int best = 0;
    float bestNearer = 0.0f;
    for (int key : {GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_A, GLFW_KEY_D}) {
        const float nearer = now - chordToItem(spot, here + glm::vec2(glideTurnOf(glideBit(key))) * leadTrialTurn);
        if (nearer > bestNearer) {
            best = key;
            bestNearer = nearer;
        }
    }
    return best;
}

glm::ivec2 glideTurnOf(int keys)
{
    const int x = ((keys & glideW) ? 1 : 0) - ((keys & glideS) ? 1 : 0);
    const int z = ((keys & glideD) ? 1 : 0) - ((keys & glideA) ? 1 : 0);
    return {x, z};
}

void startGlide()
{
    if (keysWithoutGlide)
        return;
    keysWithoutGlide = keyStateReader;
    keyStateReader = readKeyOrGlide;
}

void stopGlide()
{
    if (keysWithoutGlide)
        keyStateReader = keysWithoutGlide;
    keysWithoutGlide = nullptr;
    glideKeys = nextGlideKeys = turningKeysSeen = tapKeys = 0;
    tapSeconds = 0.0f;
    pressStoppedAtItem = false;
    glideTurns = 0;
}

bool gliding() { return nextGlideKeys != 0; }

void beginGlideFrame()
{
    glideKeys = nextGlideKeys;
    if (worldPaused || roundWon || rotationSpeed <= 0.0f || camera.getName() == worldCamera.getName())
        glideKeys = 0;
    nextGlideKeys = glideKeys;
    turningKeysSeen = 0;
}

void followGlide()
{
    if (!keysWithoutGlide)
        return;
    const bool keyRead = turningKeysSeen != 0;
    const bool glidFrame = glideKeys != 0;
    if (glidFrame && keyRead)
        nextGlideKeys = 0;
    followPress();
    if (glidFrame && !keyRead)
        shortenStepToTheStop();
    else if (keyRead)
        stepHeldNearItem();
}

void endGlideWhenBlocked()
{
    if (glideKeys != 0 && turnTakenBack())
        nextGlideKeys = 0;
}
