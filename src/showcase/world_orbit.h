// The world camera's orbit: beside its own keys (W S A D, Space, Shift + Space), the arrow keys
// carry it round the planet at a fixed distance from the centre, looking at it, never into it;
// G goes to the world camera at a view where the technique in use shows.
#pragma once

#include "state/camera.h"
#include "state/showcase.h"

constexpr float orbitDegreesPerSecond = 40.0f;  // along the longitude (Left, Right) and the latitude (Up, Down)
constexpr float orbitHighestLatitude = 80.0f;   // degrees above or below the equator; the camera keeps its up
constexpr float orbitClearance = 4.0f;          // least distance above the player's ground, world units

// The camera carried degrees along the longitude (about the planet's axis, y) and the latitude
// around the centre, at its distance from it (at least closest), turned to look at the centre.
Camera orbitStep(const Camera& from, float longitudeDegrees, float latitudeDegrees, float closest);
// The world camera at a view where the technique of these settings shows: by day the lit top of
// the planet and its shadows, at night the items glowing over the limb.
Camera techniqueView(const Camera& worldStart, const ModeSettings& settings, float groundHeight);

// The arrow keys orbit the world camera while it is the active one; G switches to it, at the
// technique's view.
void pollOrbitKeys();
