// The showcase's overlay drawing (see overlay_drawing.h): one program, one streamed buffer.
#include "showcase/overlay_drawing.h"

#include <cstddef>

#include "state/screen.h"
#include "state/showcase.h"

namespace {

// Built on the first draw. Attributes 0, 1 and 2 are the pixel, colour and place, read from
// interleaved OverlayVertex records in the one buffer. The vertex array keeps the pointers after
// the array buffer is unbound.
void makeOverlayMesh()
{
    glGenVertexArrays(1, &insetVAO);
    glGenBuffers(1, &insetVBO);
    glBindVertexArray(insetVAO);
    glBindBuffer(GL_ARRAY_BUFFER, insetVBO);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          reinterpret_cast<void*>(offsetof(OverlayVertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          reinterpret_cast<void*>(offsetof(OverlayVertex, place)));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace

// Records depth test, culling, blending, polygon mode, program and vertex array before changing
// them, for the destructor to restore. The program is built on first use, and its samplers are
// tied to units 0 and 1 only then. windowSize is set from the current screen size in every scope.
OverlayDrawState::OverlayDrawState()
    : depthTest_(glIsEnabled(GL_DEPTH_TEST)), cullFace_(glIsEnabled(GL_CULL_FACE)), blend_(glIsEnabled(GL_BLEND))
{
    glGetIntegerv(GL_POLYGON_MODE, polygonMode_);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (insetProgram.id == 0) {
        insetProgram = Shader("Shader/Inset.vert", "Shader/Inset.frag");
        insetProgram.use();
        insetProgram.setInt("picture", 0);
        insetProgram.setInt("cube", 1);
    }
    insetProgram.use();
    insetProgram.setVec2("windowSize", glm::vec2(screenWidth, screenHeight));
}

OverlayDrawState::~OverlayDrawState()
{
    // Only the first stored polygon-mode value is put back, and it is applied to both faces.
    glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode_[0]));
    if (depthTest_)
        glEnable(GL_DEPTH_TEST);
    if (cullFace_)
        glEnable(GL_CULL_FACE);
    if (blend_)
        glEnable(GL_BLEND);
    glUseProgram(static_cast<GLuint>(program_));
    glBindVertexArray(static_cast<GLuint>(vertexArray_));
}

// Uploads the corners anew into the one streamed buffer on each call; an empty list draws nothing.
// insetVAO is left bound, and the enclosing OverlayDrawState's destructor rebinds the earlier
// array.
void drawOverlayVertices(const std::vector<OverlayVertex>& vertices, GLenum mode)
{
    if (vertices.empty())
        return;
    if (insetVAO == 0)
        makeOverlayMesh();
    glBindVertexArray(insetVAO);
    glBindBuffer(GL_ARRAY_BUFFER, insetVBO);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
}
