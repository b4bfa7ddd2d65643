// The rules along a slow frame's path. A frame's turn and jump step grow with its time: at a
// few frames a second one frame carries the player past an item's touch or into an obstacle.
// The rules are therefore also asked at points between the frame's start and its end, no
// further apart than a frame at 30 frames a second; nothing is drawn for them.
#pragma once

// The longest step between two points the rules are asked about, seconds.
constexpr float longestRuleStep = 1.0f / 30.0f;

// Remembers where this frame starts, before the keys turn the planet and the jump steps.
void markFrameStart();
// Runs the rules at the points from the frame's start to where it now ends, that end included.
// Collects what is touched on the way; an obstacle on the way ends the turn at the last point
// before it, so the frame's passes find the player clear of it.
void sweepRulesAlongFramePath();
