// The mode strip (see mode_strip.h): the active path and technique in words, drawn with the
// timing panel in the panel's outlined text.
#include "showcase/mode_strip.h"

#include "state/app.h"
#include "state/showcase.h"
#include "text/outlined_text.h"
#include "text/text_renderer.h"

namespace {

std::string pathWords(const ModeSettings& s)
{
    if (s.night)
        return s.bloom ? "Night: bloom on" : "Night: bloom off";
    if (!s.shadows)
        return "Day: shadows off";
    return s.directional ? "Day: 2D shadow map" : "Day: cube-map shadows";
}

} // namespace

ModeSettings currentModeSettings()
{
    ModeSettings s;
    s.night = nightMode;
    s.bloom = bloomOn;
    s.directional = directionalShadow;
    s.shadows = shadowsOn;
    s.blending = blendingOn;
    s.filled = polygonFill;
    s.boxes = showBoundingBoxes;
    s.culling = frustumCullingOn;
    s.nearest = nearestSampling;
    s.mipmaps = mipMapping;
    return s;
}

std::string modeStripText(const ModeSettings& s)
{
    // In the order of the keys, F3 to F9.
    const struct {
        bool changed;
        const char* words;
    } moved[] = {
        {!s.filled, "wireframe"},
        {!s.nearest, "bilinear sampling"},
        {!s.mipmaps, "mip-mapping off"},
        {s.boxes, "boxes"},
        {!s.culling, "culling off"},
        {!s.blending, "blending off"},
    };
    std::string text = pathWords(s);
    for (const auto& m : moved)
        if (m.changed)
            text += std::string(" | ") + m.words;
    return text;
}

void drawModeStrip()
{
    if (!timingPanelOn)
        return;
    textRenderer.beginBatch();
    renderOutlinedText(modeStripText(currentModeSettings()), modeStripX, modeStripBaseline, modeStripScale,
                       modeStripColour);
    textRenderer.endBatch();
}
