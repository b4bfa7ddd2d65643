// Timed notices: one queue, one clock, and a place on screen for each.
#include "text/notices.h"

#include <algorithm>

#include "state/screen.h"
#include "text/outlined_text.h"

namespace {

// Liberation Sans reaches 0.95 of its 48-pixel em above the baseline and 0.25 below it (the
// brackets and the descenders); the outline adds three glyph texels either way.
constexpr float ascentTexels = 0.95f * 48.0f + 3.0f;
constexpr float descentTexels = 0.25f * 48.0f + 3.0f;
constexpr float stackGap = 4.0f;  // pixels between two stacked notices

std::vector<Notice>::iterator named(const std::string& name)
{
    return std::find_if(notices.notices.begin(), notices.notices.end(),
                        [&](const Notice& n) { return n.name == name; });
}

bool overlaps(const PlacedNotice& a, const PlacedNotice& b) { return a.bottom < b.top && b.bottom < a.top; }

PlacedNotice at(const Notice& n, float baseline)
{
    return {&n, baseline, baseline - noticeDescent(n.style.scale), baseline + noticeAscent(n.style.scale)};
}

} // namespace

float noticeAscent(float scale) { return ascentTexels * scale; }

float noticeDescent(float scale) { return descentTexels * scale; }

void postNotice(const std::string& name, const std::string& text, const NoticeStyle& style, double seconds)
{
    const Notice posted{name, text, style, notices.clock, seconds};
    const auto old = named(name);
    if (old != notices.notices.end())
        *old = posted;
    else
        notices.notices.push_back(posted);
}

void dropNotice(const std::string& name)
{
    const auto old = named(name);
    if (old != notices.notices.end())
        notices.notices.erase(old);
}

bool noticeShown(const std::string& name) { return named(name) != notices.notices.end(); }

std::string noticeText(const std::string& name)
{
    const auto n = named(name);
    return n != notices.notices.end() ? n->text : std::string();
}

void advanceNotices(double seconds)
{
    notices.clock += seconds;
    notices.notices.erase(std::remove_if(notices.notices.begin(), notices.notices.end(),
                                         [](const Notice& n) { return notices.clock - n.start >= n.seconds; }),
                          notices.notices.end());
}

std::vector<PlacedNotice> placeNotices(bool playing)
{
    std::vector<PlacedNotice> placed;
    for (const Notice& n : notices.notices) {
        if (n.style.playOnly && !playing)
            continue;
        PlacedNotice here = at(n, n.style.baseline);
        // Beyond every older notice it would cover, away from its own edge; the older ones stay.
        for (bool moved = true; moved;) {
            moved = false;
            for (const PlacedNotice& other : placed) {
                if (!overlaps(here, other))
                    continue;
                here = n.style.edge == NoticeEdge::bottom
                           ? at(n, other.top + stackGap + noticeDescent(n.style.scale))
                           : at(n, other.bottom - stackGap - noticeAscent(n.style.scale));
                moved = true;
            }
        }
        placed.push_back(here);
    }
    return placed;
}

void drawNotices(bool playing)
{
    for (const PlacedNotice& p : placeNotices(playing)) {
        const Notice& n = *p.notice;
        renderOutlinedText(n.text, (screenWidth - textWidth(n.text, n.style.scale)) / 2.0f, p.baseline, n.style.scale,
                           n.style.color);
    }
}
