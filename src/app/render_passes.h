// The render passes of a frame: the day path with shadows, or the night path with bloom.
#pragma once

// Texels from a pixel to each lookup of a blur pass ("spread"), one entry per pair of passes (x,
// then y): the spacing grows so that ten cheap passes spread the glow wide without leaving gaps.
constexpr int blurPassPairs = 5;
constexpr float blurSpread[blurPassPairs] = {1.5f, 2.5f, 3.5f, 5.5f, 6.5f};

void renderDayPath();
void renderNightPath();
