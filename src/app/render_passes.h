// The render passes of a frame: the day path with shadows, or the night path with bloom.
#pragma once

#include <vector>

#include "assets/shader.h"

#include <glm/glm.hpp>

// One pair of blur passes (x, then y): the texels from a pixel to each of its two side lookups
// ("spread", along the pass and across it; the pass along y turns them a quarter turn) and the
// share of the pixel itself ("centre"), which the side lookups split evenly. Ten passes convolve
// one kernel whatever their order, so the steps were chosen together, by modelling the ten passes
// on a single bright texel: a glow about 17 pixels in deviation, some 50 in reach, round within 5%
// at every level and falling from its centre without rings, for twenty-four lookups a pixel. The
// steps' directions differ (from nearly along the axis to the diagonal), so the squares that each
// pair's four lookups form point different ways and the glow's outer part comes out round rather
// than cross-shaped; the centre share lets the two widest steps stride far without leaving gaps.
struct BlurStep {
    glm::vec2 spread;
    float centre;
};
constexpr int blurPassPairs = 5;
constexpr BlurStep blurSteps[blurPassPairs] = {
    {{2.625f, 1.25f}, 0.328125f}, {{3.625f, 3.0f}, 0.0f}, {{6.375f, 6.625f}, 0.0f},
    {{9.625f, 0.5f}, 0.0f},       {{12.5f, 3.75f}, 0.4375f},
};

void renderDayPath();
void renderNightPath();
// The programs the passes of the current path draw with, in pass order.
std::vector<Shader> passPrograms();
