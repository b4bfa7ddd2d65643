// Timed notices: a line of text each, centred, shown from the frame it is posted for a while.
// Notices of one screen edge never overlap: each stands on its own baseline while that is free,
// and one that would cover an older notice stacks beyond it, away from the edge.
#pragma once

#include <string>
#include <vector>

#include "state/text.h"

// Shows text under this name from now for that many seconds of play, in place of the name's
// last notice (which keeps its place in the stack).
void postNotice(const std::string& name, const std::string& text, const NoticeStyle& style, double seconds);
// Takes the name's notice off the screen at once.
void dropNotice(const std::string& name);
// The name's notice is on screen.
bool noticeShown(const std::string& name);
// The text of the name's notice, or "" when none is shown.
std::string noticeText(const std::string& name);
// Once a frame, by the frame's time step; notices whose time is up are dropped.
void advanceNotices(double seconds);

// The rows a line of text at this scale covers, outline included, from its baseline.
float noticeAscent(float scale);
float noticeDescent(float scale);

// A notice where it is drawn: its baseline and the rows it covers.
struct PlacedNotice {
    const Notice* notice;
    float baseline;
    float bottom;
    float top;
};

// Every shown notice where it goes, oldest first; `playing` false leaves out the play-only ones.
std::vector<PlacedNotice> placeNotices(bool playing);
// Draws them (as text of the frame's batch).
void drawNotices(bool playing);
