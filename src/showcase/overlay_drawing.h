// What the showcase draws over the finished frame besides text: the render-target inset and the
// lights' markers, corners in window pixels through one small program (Shader/Inset.*).
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <vector>

// What the program makes of a corner (its "kind"): the corner's own colour, or a picture of a
// target, read from the texture bound on unit 0 (2D) or unit 1 (the cube).
constexpr int insetKindColour = 0;
constexpr int insetKindDepth = 1;  // a depth image, in grey
constexpr int insetKindCube = 2;   // a depth cube map's six faces, unfolded
constexpr int insetKindHdr = 3;    // an HDR colour image, through the night's tone curve

struct OverlayVertex {
    glm::vec2 pixel;   // window pixels from the bottom-left
    glm::vec3 colour;  // the marker's colour
    glm::vec2 place;   // where in the picture, 0..1 inside it
};

// The overlay's drawing state for a scope: the program in use, filled polygons, no depth test,
// culling or blending; the frame's settings are given back after it.
class OverlayDrawState {
public:
    OverlayDrawState();
    ~OverlayDrawState();
    OverlayDrawState(const OverlayDrawState&) = delete;
    OverlayDrawState& operator=(const OverlayDrawState&) = delete;

private:
    GLboolean depthTest_, cullFace_, blend_;
    GLint polygonMode_[2] = {GL_FILL, GL_FILL};
    GLint program_ = 0;
    GLint vertexArray_ = 0;
};

// One draw of the corners, as mode, with the state's program (set its uniforms first).
void drawOverlayVertices(const std::vector<OverlayVertex>& vertices, GLenum mode);
