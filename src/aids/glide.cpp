// The glide: it watches the turning keys through the game's own key reads, adds its keys to them
// while it runs, and takes its last step only as far as its stop: the point nearest the guided
// item, or for a swing the turn that brings the item straight ahead or behind.
#include "aids/glide.h"

#include <GLFW/glfw3.h>

#include <cmath>

#include "aids/blocked_notice.h"
#include "state/aids.h"
#include "aids/item_guide.h"
#include "state/app.h"
#include "state/game.h"
#include "state/input.h"
#include "scene/draw.h"

namespace {

constexpr int stopSearchSteps = 30;      // halvings of one frame's turn in search of the stop
constexpr float leadTrialTurn = 1e-3f;   // radians: a turn this small tells which way leads nearer
constexpr float swingsOverWalks = 3.0f;  // a key that moves the item round this much more than
                                         // nearer swings it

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

// The item's direction from the planet's centre with the planet at these angles, turned
// exactly as the draws turn it.
glm::vec3 itemAt(const glm::vec3& spot, const glm::vec2& angles)
{
    const float x = worldAngleX;
    const float z = worldAngleZ;
    worldAngleX = angles.x;
    worldAngleZ = angles.y;
    const glm::vec3 item = glm::normalize(glm::vec3(planetRotation() * glm::vec4(spot, 1.0f)));
    worldAngleX = x;
    worldAngleZ = z;
    return item;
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

bool guidedItemFar()
{
    return guidedItem >= 0 && !guidedJumpCollects && guidedDistance > jumpReach;
}

// A tap of these keys, just released, starts a glide: the player walks on, and the way they
// chose leads nearer the guided item.
bool tapStartsGlide(int keys)
{
    const glm::ivec2 turn = glideTurnOf(keys);
    if (turn == glm::ivec2(0) || worldPaused || roundWon || rotationSpeed <= 0.0f ||
        camera.getName() == worldCamera.getName() || !guidedItemFar())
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
    if (tapKeys != 0 && tapSeconds <= glideTapSeconds && tapStartsGlide(tapKeys))
        nextGlideKeys = tapKeys;
    tapKeys = 0;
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
}

} // namespace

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
}

void endGlideWhenBlocked()
{
    if (glideKeys != 0 && turnTakenBack())
        nextGlideKeys = 0;
}
