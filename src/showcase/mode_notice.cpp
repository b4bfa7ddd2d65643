// The mode notices (see mode_notice.h): the settings compared frame to frame, a change shown at
// the bottom of the screen in the mode strip's colour.
#include "showcase/mode_notice.h"

#include "showcase/mode_strip.h"
#include "text/notices.h"

namespace {

constexpr double noticeSeconds = 2.0;
const char* const noticeName = "mode";
// Where the sound and screenshot notices stand, in the strip's colour; the queue stacks them.
const NoticeStyle noticeStyle{60.0f, 0.5f, modeStripColour, NoticeEdge::bottom, false};

} // namespace

std::string modeChangeText(const ModeSettings& before, const ModeSettings& after)
{
    // In the order of the keys: N, B, then F3 to F10; each as the console says it.
    const struct {
        bool was;
        bool now;
        const char* on;   // the line when the setting becomes true
        const char* off;  // the line when it becomes false
    } settings[] = {
        {before.night, after.night, "Nightmode on", "Nightmode off"},
        {before.bloom, after.bloom, "Bloom on", "Bloom off"},
        {before.filled, after.filled, "Wireframe off", "Wireframe on"},
        {before.nearest, after.nearest, "Texture sampling neighbor", "Texture sampling bilinear"},
        {before.mipmaps, after.mipmaps, "Mip mapping neighbor", "Mip mapping off"},
        {before.shadows, after.shadows, "Shadows on", "Shadows off"},
        {before.boxes, after.boxes, "BoundingBox on", "BoundingBox off"},
        {before.culling, after.culling, "View Frustum Culling on", "View Frustum Culling off"},
        {before.blending, after.blending, "Blending on", "Blending off"},
        {before.directional, after.directional, "Shadow: Shadow Mapping", "Shadow: Omnidirectional shadow mapping"},
    };
    std::string text;
    for (const auto& s : settings)
        if (s.was != s.now)
            text = s.now ? s.on : s.off;
    return text;
}

void noticeModeChanges()
{
    const ModeSettings now = currentModeSettings();
    const std::string text = modeChangeText(noticedModeSettings, now);
    noticedModeSettings = now;
    if (!text.empty())
        postNotice(noticeName, text, noticeStyle, noticeSeconds);
}
