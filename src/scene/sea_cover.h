// The sea under the land. The water is a whole sphere lying just under the ground and shows only
// in the seas; the rest of it is hidden by the land above it. A software renderer still runs the
// pixel stage on every covered sample of the hidden part (a third of the day frame's cost), so
// the water's draw leaves out each triangle that lies wholly under land: a triangle with every
// point nearer the planet's centre than the ground above it is hidden from any point outside the
// planet, the camera's and the light's alike, and leaving it out changes no pixel.
#pragma once

#include <glm/glm.hpp>

#include "assets/shader.h"

// Works out, once after the models are loaded, where on the planet the land covers the water
// wherever a water triangle centred there can reach. Builds nothing (and the water is always
// drawn whole) unless the ground is one closed surface around the planet's centre, outward
// facing, that every ray from the centre crosses once.
void buildSeaCover();
// Gives back the cover's buffers; the water is drawn whole afterwards.
void releaseSeaCover();

// Whether this draw of the water may leave out the covered triangles: the cover belongs to the
// models in place, the scene is drawn filled (in wireframe the land hides nothing) and the camera
// stands outside the planet, its near plane clear of the ground.
bool seaCoverApplies();
// Draws the water's triangles that are not wholly under land, for the program of the pass, whose
// "model" is already set. waterToPlanet carries the water's own directions into the planet's.
void drawUncoveredWater(Shader& shader, const glm::mat3& waterToPlanet);
// Water triangles the last such draw sent to the renderer, and how many the water has.
int uncoveredWaterTriangles();
int waterTriangles();
