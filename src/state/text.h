// State of the text room: the timed notices waiting or on screen.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

// The screen edge a notice stands by: notices of one edge that would overlap stack away from it.
enum class NoticeEdge { top, bottom };

// Where and how a notice is drawn: centred across the screen on its baseline when nothing else
// of its edge stands there.
struct NoticeStyle {
    float baseline;  // pixels from the bottom of the screen
    float scale;     // of the 48-pixel glyphs
    glm::vec3 color;
    NoticeEdge edge;
    bool playOnly;   // hidden on the win screen, which has the middle of the screen to itself
};

// One line of text shown for a while: from `start` on the notice clock for `seconds`.
struct Notice {
    std::string name;  // who posts it; a new notice of the same name replaces the old one
    std::string text;
    NoticeStyle style;
    double start;
    double seconds;
};

// The notices and their clock: each frame's interval, bounded as the frame's time step is, and
// running on while the game is paused, so a notice goes when its time is up whatever the game does.
struct NoticeQueue {
    double clock = 0.0;
    std::vector<Notice> notices;  // oldest first
};

extern NoticeQueue notices;  // every timed notice of the game: speed, blocked, sound, screenshot, pad
