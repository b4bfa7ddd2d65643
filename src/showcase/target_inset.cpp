// The render-target inset (see target_inset.h): the chosen target's texture drawn on one quad
// at the left of the screen, with its name, size and format.
#include "showcase/target_inset.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "input/key_latch.h"
#include "showcase/overlay_drawing.h"
#include "state/app.h"
#include "state/screen.h"
#include "text/notices.h"
#include "text/outlined_text.h"
#include "text/text_renderer.h"

namespace {

// The depths shown from black to white. The light's box (near 1, far 30) holds the planet's lit
// side in its last tenth or so, and the items a little nearer: the whole range would show them
// pale grey on white.
const glm::vec2 shownDepths(0.7f, 1.0f);

// Which texture a target reads and how to ask about it; the two targets differ only for the cube,
// which is bound as a cube map but must be asked its size through one face.
struct TargetTexture {
    GLenum bindTarget;   // GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP
    GLenum imageTarget;  // the image asked for its size: the texture, or the cube's first face
    GLuint texture;
    int kind;            // the picture program's kind (Shader/Inset.frag)
};

// off and any unmatched target give texture 0, which callers take as nothing to draw; a target
// whose global texture has not been made yet, such as the early blur before its first copy, also
// gives 0.
TargetTexture textureOf(InsetTarget target)
{
    switch (target) {
    case InsetTarget::shadowMap: return {GL_TEXTURE_2D, GL_TEXTURE_2D, depthMap, insetKindDepth};
    case InsetTarget::cubeMap:
        return {GL_TEXTURE_CUBE_MAP, GL_TEXTURE_CUBE_MAP_POSITIVE_X, depthCubemap, insetKindCube};
    case InsetTarget::hdrScene: return {GL_TEXTURE_2D, GL_TEXTURE_2D, colorBuffers[0], insetKindHdr};
    case InsetTarget::brightImage: return {GL_TEXTURE_2D, GL_TEXTURE_2D, colorBuffers[1], insetKindHdr};
    case InsetTarget::earlyBlur: return {GL_TEXTURE_2D, GL_TEXTURE_2D, earlyBlurColourbuffer, insetKindHdr};
    case InsetTarget::blur: return {GL_TEXTURE_2D, GL_TEXTURE_2D, blurResultTexture, insetKindHdr};
    case InsetTarget::off: break;
    }
    return {GL_TEXTURE_2D, GL_TEXTURE_2D, 0, insetKindColour};
}

// All zeros when there is no texture; drawTargetInset skips a zero width.
struct LevelShape {
    int width = 0;
    int height = 0;
    GLenum format = 0;
};

// The size and format the texture really has, asked of the renderer.
LevelShape shapeOf(const TargetTexture& t)
{
    LevelShape shape;
    if (t.texture == 0)
        return shape;
    // The texture must be bound for the level queries, so the binding of the same target type is
    // saved here and restored afterwards, leaving whatever the frame had bound untouched.
    GLint previous = 0;
    glGetIntegerv(t.bindTarget == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D : GL_TEXTURE_BINDING_CUBE_MAP, &previous);
    glBindTexture(t.bindTarget, t.texture);
    GLint value = 0;
    glGetTexLevelParameteriv(t.imageTarget, 0, GL_TEXTURE_WIDTH, &value);
    shape.width = value;
    glGetTexLevelParameteriv(t.imageTarget, 0, GL_TEXTURE_HEIGHT, &value);
    shape.height = value;
    glGetTexLevelParameteriv(t.imageTarget, 0, GL_TEXTURE_INTERNAL_FORMAT, &value);
    shape.format = static_cast<GLenum>(value);
    glBindTexture(t.bindTarget, static_cast<GLuint>(previous));
    return shape;
}

// Every depth size collapses to "depth"; a format not listed shows as "other format" rather than a
// number.
const char* formatName(GLenum format)
{
    switch (format) {
    case GL_DEPTH_COMPONENT:
    case GL_DEPTH_COMPONENT16:
    case GL_DEPTH_COMPONENT24:
    case GL_DEPTH_COMPONENT32:
    case GL_DEPTH_COMPONENT32F: return "depth";
    case GL_RGB16F: return "RGB16F";
    case GL_RGBA16F: return "RGBA16F";
    case GL_RGB: return "RGB";
    case GL_RGBA: return "RGBA";
    default: return "other format";
    }
}

float aspectOf(InsetTarget target, const LevelShape& shape)
{
    // The shape's own size is ignored for the cube: the picture is the six faces laid out as a
    // cross.
    if (target == InsetTarget::cubeMap)
        return 4.0f / 3.0f;  // the unfolded cross: four faces wide, three high
    // A zero height falls back to square instead of dividing by zero.
    return shape.height > 0 ? static_cast<float>(shape.width) / static_cast<float>(shape.height) : 1.0f;
}

// The copy the early picture goes to: the blur targets' size and format, made when first needed.
void makeEarlyBlurTarget(GLuint like)
{
    // Size and internal format are copied from the texture being blitted from, so the blit copies
    // like to like; the null data pointer only allocates storage.
    const LevelShape shape = shapeOf({GL_TEXTURE_2D, GL_TEXTURE_2D, like, insetKindHdr});
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &earlyBlurColourbuffer);
    glBindTexture(GL_TEXTURE_2D, earlyBlurColourbuffer);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(shape.format), shape.width, shape.height, 0, GL_RGB, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    // Leaves earlyBlurFBO bound on GL_FRAMEBUFFER; keepBlurAfterPass rebinds straight after.
    glGenFramebuffers(1, &earlyBlurFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, earlyBlurFBO);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, earlyBlurColourbuffer, 0);
}

} // namespace

std::vector<InsetTarget> insetTargetsOnPath(bool night, bool directional)
{
    // Night order follows the passes: scene, bright parts, blur after two passes, full blur.
    if (night)
        return {InsetTarget::hdrScene, InsetTarget::brightImage, InsetTarget::earlyBlur, InsetTarget::blur};
    return {directional ? InsetTarget::shadowMap : InsetTarget::cubeMap};
}

InsetTarget nextInsetTarget(InsetTarget current, bool night, bool directional)
{
    // Night, brightImage steps to earlyBlur and blur steps to off; by day with directional
    // shadows, off steps to shadowMap and shadowMap to off.
    const std::vector<InsetTarget> targets = insetTargetsOnPath(night, directional);
    const auto at = std::find(targets.begin(), targets.end(), current);
    if (at == targets.end())
        return targets.front();
    return at + 1 == targets.end() ? InsetTarget::off : *(at + 1);
}

InsetTarget insetTargetShown(InsetTarget chosen, bool night, bool directional)
{
    if (chosen == InsetTarget::off)
        return chosen;
    const std::vector<InsetTarget> targets = insetTargetsOnPath(night, directional);
    // For example, blur chosen at night and then the path switched to directional day shows
    // shadowMap while the choice stays blur.
    return std::find(targets.begin(), targets.end(), chosen) != targets.end() ? chosen : targets.front();
}

std::string insetLabel(InsetTarget target, int width, int height, GLenum internalFormat, int blurPasses)
{
    std::string name;
    switch (target) {
    case InsetTarget::shadowMap: name = "shadow map"; break;
    case InsetTarget::cubeMap: name = "cube map, 6 faces of"; break;
    case InsetTarget::hdrScene: name = "HDR scene"; break;
    case InsetTarget::brightImage: name = "bright image"; break;
    case InsetTarget::earlyBlur:
        // The early count is the constant while blurPasses is the count actually run, giving e.g.
        // "blur after 2 of 10 passes".
        name = "blur after " + std::to_string(earlyBlurPasses) + " of " + std::to_string(blurPasses) + " passes";
        break;
    case InsetTarget::blur: name = "blur after all " + std::to_string(blurPasses) + " passes"; break;
    case InsetTarget::off: return "";
    }
    // Room for two full ints plus the spaces and x.
    char size[48];
    std::snprintf(size, sizeof size, " %dx%d ", width, height);
    return name + size + formatName(internalFormat);
}

InsetRect insetPictureRect(float aspect)
{
    // Fit inside the room: aspect 16/9 gives 300 wide and 168.75, rounded to 169, high; aspect 1
    // gives 300 high, too tall, so 225 by 225; the cube's 4/3 fills 300 by 225 exactly.
    float width = insetRoomWidth;
    float height = width / aspect;
    if (height > insetRoomHeight) {
        height = insetRoomHeight;
        width = height * aspect;
    }
    // Offset by the frame width so the frame itself starts at the room's left and bottom.
    return {insetLeft + insetFrame, insetBottom + insetFrame, std::round(width), std::round(height)};
}

InsetRect insetCoverage(float aspect, const std::string& label)
{
    const InsetRect picture = insetPictureRect(aspect);
    // The top is the label's ascent above its baseline, which sits insetLabelGap above the frame.
    const float top = picture.y + picture.height + insetFrame + insetLabelGap + noticeAscent(insetLabelScale);
    const float width = std::max(picture.width + 2.0f * insetFrame, textWidth(label, insetLabelScale) + 2.0f);
    // Padded by 2 pixels left and right and 1 below and above the measured area.
    return {insetLeft - 2.0f, insetBottom - 1.0f, width + 4.0f, top - insetBottom + 2.0f};
}

void pollInsetKey()
{
    // Steps from what is shown, not from the stored choice: with blur chosen and the path now day,
    // the shown shadowMap steps to off.
    if (pressedOnce(iKeyLatch, GLFW_KEY_I))
        insetTarget = nextInsetTarget(insetTargetShown(insetTarget, nightMode, directionalShadow), nightMode,
                                      directionalShadow);
}

void keepBlurAfterPass(int passesDone, GLuint writtenFramebuffer, GLuint writtenTexture)
{
    // Recorded on every pass, so after the blur's last call these hold its result and pass count
    // for the label.
    blurResultTexture = writtenTexture;
    blurPassesRun = passesDone;
    // The copy is made only at pass earlyBlurPasses and only while the inset shows the early blur;
    // otherwise nothing is copied.
    if (passesDone != earlyBlurPasses || insetTargetShown(insetTarget, nightMode, directionalShadow) != InsetTarget::earlyBlur)
        return;
    // Made lazily on the first copy, shaped like the texture the pass wrote.
    if (earlyBlurFBO == 0)
        makeEarlyBlurTarget(writtenTexture);
    // The whole picture: the passes so far are scissored to where the glow has reached, and the
    // rest of the target holds no glow, which the copy keeps too.
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, writtenFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, earlyBlurFBO);
    glBlitFramebuffer(0, 0, screenWidth, screenHeight, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Rebinds the written framebuffer for both reading and drawing, undoing the split binding the
    // blit needed.
    glBindFramebuffer(GL_FRAMEBUFFER, writtenFramebuffer);
    if (scissored)
        glEnable(GL_SCISSOR_TEST);
}

void drawInsetPicture(InsetTarget target, const InsetRect& rect)
{
    const TargetTexture t = textureOf(target);
    if (t.texture == 0)
        return;
    const OverlayDrawState state;
    // kind selects how Inset.frag reads the texture; the depth range and exposure are set whatever
    // the kind.
    insetProgram.setInt("kind", t.kind);
    insetProgram.setVec2("depthRange", shownDepths);
    insetProgram.setFloat("exposure", exposure);
    // The 2D pictures on unit 0, the cube on unit 1: one sampler type a unit.
    glActiveTexture(t.bindTarget == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE1 : GL_TEXTURE0);
    // The unit's previous binding is restored below, and the active unit is reset to 0 because the
    // cube case leaves unit 1 active.
    GLint previous = 0;
    glGetIntegerv(t.bindTarget == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D : GL_TEXTURE_BINDING_CUBE_MAP, &previous);
    glBindTexture(t.bindTarget, t.texture);
    // The frame is the quad's edge beyond the picture: places outside 0..1.
    const float fx = insetFrame / rect.width;
    const float fy = insetFrame / rect.height;
    // Bottom-left, bottom-right, top-left, top-right: the order a triangle strip needs to make one
    // quad.
    const std::vector<OverlayVertex> quad = {
        {{rect.x - insetFrame, rect.y - insetFrame}, glm::vec3(0.0f), {-fx, -fy}},
        {{rect.x + rect.width + insetFrame, rect.y - insetFrame}, glm::vec3(0.0f), {1.0f + fx, -fy}},
        {{rect.x - insetFrame, rect.y + rect.height + insetFrame}, glm::vec3(0.0f), {-fx, 1.0f + fy}},
        {{rect.x + rect.width + insetFrame, rect.y + rect.height + insetFrame}, glm::vec3(0.0f), {1.0f + fx, 1.0f + fy}},
    };
    drawOverlayVertices(quad, GL_TRIANGLE_STRIP);
    glBindTexture(t.bindTarget, static_cast<GLuint>(previous));
    glActiveTexture(GL_TEXTURE0);
}

void drawTargetInset()
{
    // The choice is resolved against the current path first, so a target this path does not draw
    // is never sampled.
    const InsetTarget shown = insetTargetShown(insetTarget, nightMode, directionalShadow);
    if (shown == InsetTarget::off)
        return;
    const TargetTexture t = textureOf(shown);
    const LevelShape shape = shapeOf(t);
    // Skips a target not yet made or with no storage.
    if (t.texture == 0 || shape.width == 0)
        return;
    const InsetRect picture = insetPictureRect(aspectOf(shown, shape));
    drawInsetPicture(shown, picture);
    // The label goes into its own text batch, opened and closed around it.
    textRenderer.beginBatch();
    renderOutlinedText(insetLabel(shown, shape.width, shape.height, shape.format, blurPassesRun), insetLeft,
                       picture.y + picture.height + insetFrame + insetLabelGap, insetLabelScale, insetLabelColour);
    textRenderer.endBatch();
}
