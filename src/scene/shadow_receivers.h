// The ground under the day's shadows. The shadow test is most of the day's lit pass, and on a
// software renderer every pixel of the ground pays for it, though most of the ground lies in
// open light: no object stands between it and the light, and the land around it does not rise
// as high as the light stands over it. Each frame the ground's triangles are split in two: those
// a shadow may reach go through the map as before, the rest are drawn by a twin program that
// skips it. Every test is conservative, so the picture is the same as without the split.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "assets/shader.h"
#include "state/scene.h"

// Whether the caster's shadow may come within `margin` of the ground's triangle.
bool casterMayShade(const ShadowLight& light, const ShadowCaster& caster, const GroundTriangle& triangle, float margin);
// Whether the triangle is turned from the light at every corner: the lit pass then ignores the map
// all over it.
bool turnedAway(const ShadowLight& light, const GroundTriangle& triangle);
// Whether the ground's own relief may shade the triangle: the light stands over it at most
// `margin` (a sine) higher than the land around it rises.
bool reliefMayShade(const ShadowLight& light, const GroundTriangle& triangle, float margin);
// Whether anything may shade the triangle: what the split sends through the map.
bool mayBeShaded(const ShadowLight& light, const std::vector<ShadowCaster>& casters, const GroundTriangle& triangle);

// Works out, once after the models are loaded, the ground's triangles and how high the land
// rises around each; builds nothing for a ground without triangles.
void buildShadowReceivers();
// Gives back the split's buffers; the ground is drawn whole afterwards.
void releaseShadowReceivers();

// Whether this draw of the ground may be split: the day's lit pass with its program, shadows on,
// no boxes' outlines shown (they are in the map too), the ground the split was built for.
bool shadowReceiversApply(const Shader& shader);
// Draws the ground under the scaled matrix: the triangles a shadow may reach with the pass's
// program, the rest with its surely-lit twin. Leaves the pass's program in use. The matrix is a
// copy: finding the casters rebuilds the scratch matrix `model`.
void drawGroundSplit(Shader& shader, glm::mat4 scaled);
// Orders a water piece's shown triangles (corners into the mesh's vertices), those a shadow may
// reach first, by the light and casters the ground's split found this frame; returns how many
// corners come first. waterToPlanet carries the water's own directions into the planet's.
std::size_t orderWaterForShadows(std::vector<unsigned int>& shown, const Mesh& mesh, const glm::mat3& waterToPlanet);
// The pass's surely-lit twin program with the water's "model", for the water no shadow reaches.
const Shader& surelyLitWaterProgram(const glm::mat4& waterModel);
// Ground triangles the last split sent through the map, and how many the ground has.
int shadedGroundTriangles();
int groundTriangles();
