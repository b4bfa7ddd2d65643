// The render-target inset (I): a picture in the picture of a target the frame has just drawn
// into, read from the target's own texture, with its name, size and format above it. By day the
// shadow map of the technique in use (the 2D map, or the cube map's six faces unfolded with F10);
// at night the HDR scene, its bright parts, the blur after its first pair of passes and after all
// of them. Each path offers only the targets its passes draw: the others hold an older frame's
// picture, or nothing. Off, it costs nothing; on, it is one quad.
#pragma once

#include <GL/glew.h>

#include <string>
#include <vector>

#include "state/showcase.h"

// The blur passes after which the "early" picture is taken: the first pair, one along x and one
// along y. The blur targets keep only the last pass's picture, so this one is copied as the blur
// goes, and only while the inset shows it.
constexpr int earlyBlurPasses = 2;

// The room the picture has, window pixels from the bottom-left: on the left, above the timing
// panel and below the frame-rate line and the start card; each picture keeps its shape inside it.
constexpr float insetLeft = 25.0f;
constexpr float insetBottom = 272.0f;
constexpr float insetRoomWidth = 300.0f;
constexpr float insetRoomHeight = 225.0f;
constexpr float insetFrame = 3.0f;        // pixels of dark frame round the picture
constexpr float insetLabelScale = 0.34f;  // the label, on a baseline above the frame
constexpr float insetLabelGap = 8.0f;     // from the frame's top to the label's baseline
inline const glm::vec3 insetLabelColour(0.55f, 0.9f, 1.0f);  // the mode strip's

struct InsetRect {
    float x, y, width, height;
};

// The targets the path's passes draw, in the key's order.
std::vector<InsetTarget> insetTargetsOnPath(bool night, bool directional);
// Where I goes from current: the path's next target, off after its last; from off or from a
// target this path does not draw, its first.
InsetTarget nextInsetTarget(InsetTarget current, bool night, bool directional);
// What the inset shows for the chosen target: the target itself, or, when the path does not draw
// it (N or F10 pressed while it shows), the path's first; off stays off.
InsetTarget insetTargetShown(InsetTarget chosen, bool night, bool directional);
// The label: the target's name, its size and its format, e.g. "shadow map 1024x1024 depth".
// blurPasses is the number of passes the blur ran, for the blur's pictures.
std::string insetLabel(InsetTarget target, int width, int height, GLenum internalFormat, int blurPasses);
// The picture's rectangle inside the room for a picture width / height of aspect.
InsetRect insetPictureRect(float aspect);
// The rectangle the inset may draw into: the picture's frame and the label's line above it, for
// a picture of aspect with that label.
InsetRect insetCoverage(float aspect, const std::string& label);

// I steps through the path's targets and off; it prints nothing.
void pollInsetKey();
// The blur calls this after each pass, with the texture that pass wrote: the last one is the
// blur's result, and the picture after earlyBlurPasses is copied while the inset shows it.
void keepBlurAfterPass(int passesDone, GLuint writtenFramebuffer, GLuint writtenTexture);
// Draws the inset as one quad, and its label into the frame's text batch; nothing while off.
void drawTargetInset();
// The target's picture drawn into rect, and nothing else (no label): for the inset and its tests.
void drawInsetPicture(InsetTarget target, const InsetRect& rect);
