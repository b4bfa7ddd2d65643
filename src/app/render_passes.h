// The render passes of a frame: the day path with shadows, or the night path with bloom.
#pragma once

#include <glm/glm.hpp>

// Texels from a pixel to each lookup of a blur pass ("spread"), along the pass and across it,
// one entry per pair of passes (x, then y): the spacing grows so that ten cheap passes spread the
// glow wide without leaving gaps, and the step across lets every pass widen the glow both ways.
constexpr int blurPassPairs = 5;
constexpr glm::vec2 blurSpread[blurPassPairs] = {{1.5f, 0.5f}, {2.5f, 1.5f}, {3.5f, 1.5f}, {6.5f, 2.5f}, {7.5f, 4.5f}};

void renderDayPath();
void renderNightPath();
