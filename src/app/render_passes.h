// The render passes of a frame: the day path with shadows, or the night path with bloom.
#pragma once

void renderDayPath();
void renderNightPath();
