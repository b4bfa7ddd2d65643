// The off-screen render targets: sizes, formats, sampling, attachments, draw buffers and
// completeness, as the passes rely on them.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "state/app.h"
#include "app/render_targets.h"
#include "gl_env.h"

namespace {

// Binds the texture to `target` before querying, so the binding of that target stays changed
// afterwards; the other helpers here leave their objects bound in the same way.
GLint textureParameter(GLenum target, GLuint texture, GLenum parameter)
{
    glBindTexture(target, texture);
    GLint value = 0;
    glGetTexParameteriv(target, parameter, &value);
    return value;
}

// Width, height and internal format of level 0 of a 2D texture or one cube face.
struct LevelShape {
    GLint width, height, format, depthBits;
};

// `bindTarget` is what gets bound, while `imageTarget` picks the image queried: the same enum for
// a 2D texture, one face enum for a cube. `depthBits` is zero for a colour format, so tests can
// tell a depth image without naming an exact internal format.
LevelShape levelShape(GLenum bindTarget, GLuint texture, GLenum imageTarget)
{
    glBindTexture(bindTarget, texture);
    LevelShape shape{};
    glGetTexLevelParameteriv(imageTarget, 0, GL_TEXTURE_WIDTH, &shape.width);
    glGetTexLevelParameteriv(imageTarget, 0, GL_TEXTURE_HEIGHT, &shape.height);
    glGetTexLevelParameteriv(imageTarget, 0, GL_TEXTURE_INTERNAL_FORMAT, &shape.format);
    glGetTexLevelParameteriv(imageTarget, 0, GL_TEXTURE_DEPTH_SIZE, &shape.depthBits);
    return shape;
}

// Binds the framebuffer and leaves it bound; an attachment point with nothing attached reports
// type GL_NONE, which the tests use to prove an attachment is absent.
GLint attachmentParameter(GLuint framebuffer, GLenum attachment, GLenum parameter)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLint value = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, parameter, &value);
    return value;
}

GLenum status(GLuint framebuffer)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER);
}

// Every test shares one set of targets made once; the static fields keep what creation printed,
// the error flag and the framebuffer bound after each creator, because tests rebind framebuffers
// and those moments cannot be observed later.
class RenderTargets : public ::testing::Test {
protected:
    // Both creators run once for the suite, as start-up runs them: shadow targets first.
    static void SetUpTestSuite()
    {
        // glGetError returns and clears one flag per call, so loop until none remain; otherwise
        // errors from earlier GL work would be blamed on the creators.
        while (glGetError() != GL_NO_ERROR) {
        }
        ::testing::internal::CaptureStdout();
        createShadowTargets();
        // Recorded between the two creators, since the bloom creator rebinds and would hide what
        // the shadow creator left bound.
        bindingAfterShadow = currentInt(GL_FRAMEBUFFER_BINDING);
        createBloomTargets();
        bindingAfterBloom = currentInt(GL_FRAMEBUFFER_BINDING);
        printed = ::testing::internal::GetCapturedStdout();
        // Read after both creators, so any error either one raised is still flagged here.
        error = glGetError();
    }

    // The helpers leave arbitrary framebuffers bound; restoring the window's framebuffer keeps
    // later suites from drawing into a target.
    static void TearDownTestSuite() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

    static std::string printed;
    static GLint bindingAfterShadow;
    static GLint bindingAfterBloom;
    static GLenum error;
};

std::string RenderTargets::printed;
// -1 is not a framebuffer name, so if set-up never ran, the checks against 0 and a blur
// framebuffer fail instead of passing by accident.
GLint RenderTargets::bindingAfterShadow = -1;
GLint RenderTargets::bindingAfterBloom = -1;
GLenum RenderTargets::error = GL_NO_ERROR;

TEST_F(RenderTargets, CreationIsSilentAndErrorFreeOnAWorkingDriver)
{
    EXPECT_EQ(printed, "") << "a complete framebuffer must not be reported";
    EXPECT_EQ(error, static_cast<GLenum>(GL_NO_ERROR));
    // A zero name would mean an object was never generated.
    const std::array<GLuint, 12> names = {depthMapFBO, depthMap, depthCubemapFBO, depthCubemap,
                                          hdrFBO, colorBuffers[0], colorBuffers[1], rboDepth,
                                          pingpongFBO[0], pingpongFBO[1], pingpongColorbuffers[0],
                                          pingpongColorbuffers[1]};
    for (GLuint name : names)
        EXPECT_NE(name, 0u);
    // Names of one kind never repeat.
    EXPECT_EQ((std::set<GLuint>{depthMapFBO, depthCubemapFBO, hdrFBO, pingpongFBO[0], pingpongFBO[1]}).size(), 5u);
    // A set drops duplicates, so a size of 6 proves the six textures are distinct; the line above
    // does the same for the five framebuffers.
    EXPECT_EQ((std::set<GLuint>{depthMap, depthCubemap, colorBuffers[0], colorBuffers[1], pingpongColorbuffers[0],
                                pingpongColorbuffers[1]})
                  .size(),
              6u);
}

TEST_F(RenderTargets, ShadowMapIsALinearDepthImageWhoseBorderIsTheFarthestDepth)
{
    const LevelShape shape = levelShape(GL_TEXTURE_2D, depthMap, GL_TEXTURE_2D);
    EXPECT_EQ(shape.width, 1024);
    EXPECT_EQ(shape.height, 1024);
    EXPECT_GT(shape.depthBits, 0) << "format " << shape.format;
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, depthMap, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, depthMap, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, depthMap, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_BORDER);
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, depthMap, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_BORDER);
    // Lookups past the map's edge return depth 1.0, the far end, so nothing outside the light's
    // view reads as an occluder.
    GLfloat border[4] = {};
    glBindTexture(GL_TEXTURE_2D, depthMap);
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    for (GLfloat channel : border)
        EXPECT_EQ(channel, 1.0f);
    // The shaders compare depths themselves: no hardware comparison may replace the value read.
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, depthMap, GL_TEXTURE_COMPARE_MODE), GL_NONE);
}

TEST_F(RenderTargets, ShadowCubeHasSixEdgeClampedLinearDepthFaces)
{
    // The six cube face enums are consecutive from POSITIVE_X, so adding 0 to 5 visits each face.
    for (GLenum face = 0; face < 6; ++face) {
        SCOPED_TRACE("face " + std::to_string(face));
        const LevelShape shape = levelShape(GL_TEXTURE_CUBE_MAP, depthCubemap, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
        EXPECT_EQ(shape.width, 1024);
        EXPECT_EQ(shape.height, 1024);
        EXPECT_GT(shape.depthBits, 0);
    }
    // Filtering and wrapping belong to the whole cube texture, not to single faces, so they are
    // queried once.
    EXPECT_EQ(textureParameter(GL_TEXTURE_CUBE_MAP, depthCubemap, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_CUBE_MAP, depthCubemap, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        EXPECT_EQ(textureParameter(GL_TEXTURE_CUBE_MAP, depthCubemap, wrap), GL_CLAMP_TO_EDGE);
}

// The lit passes read the maps through these: filtered hardware comparisons (a receiver at or
// nearer than the stored depth is lit), the 2D map's far border kept.
TEST_F(RenderTargets, LitPassSamplersCompareFilteredDepthsWithTheMapsEdges)
{
    struct Case {
        const char* name;
        GLuint sampler;
        GLint wrap;
    };
    // A sampler object bound to a unit overrides the texture's own parameters, so the same depth
    // texture is read raw where no sampler is bound and through hardware comparison where these
    // are.
    for (const Case& c : {Case{"2D map", shadowMapSampler, GL_CLAMP_TO_BORDER},
                          Case{"cube", shadowCubeSampler, GL_CLAMP_TO_EDGE}}) {
        SCOPED_TRACE(c.name);
        // Stops this case before querying a name that is not a sampler.
        ASSERT_TRUE(glIsSampler(c.sampler));
        auto parameter = [&](GLenum name) {
            GLint value = 0;
            glGetSamplerParameteriv(c.sampler, name, &value);
            return value;
        };
        EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        // WRAP_R is stored and checked on the 2D sampler too, since a sampler is not tied to one
        // texture target.
        for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
            EXPECT_EQ(parameter(wrap), c.wrap);
        EXPECT_EQ(parameter(GL_TEXTURE_COMPARE_MODE), GL_COMPARE_REF_TO_TEXTURE);
        EXPECT_EQ(parameter(GL_TEXTURE_COMPARE_FUNC), GL_LEQUAL);
        GLfloat border[4] = {};
        glGetSamplerParameterfv(c.sampler, GL_TEXTURE_BORDER_COLOR, border);
        for (GLfloat channel : border)
            EXPECT_EQ(channel, 1.0f);
    }
    // Each map needs its own sampler because their wrap modes differ.
    EXPECT_NE(shadowMapSampler, shadowCubeSampler);
}

TEST_F(RenderTargets, ShadowFramebuffersHoldOnlyTheirDepthAndTheCubeIsLayered)
{
    struct Case {
        const char* name;
        GLuint framebuffer;
        GLuint texture;
        GLint layered;
    };
    for (const Case& c : {Case{"2D map", depthMapFBO, depthMap, GL_FALSE},
                          Case{"cube map", depthCubemapFBO, depthCubemap, GL_TRUE}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(attachmentParameter(c.framebuffer, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE),
                  GL_TEXTURE);
        EXPECT_EQ(attachmentParameter(c.framebuffer, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
                  static_cast<GLint>(c.texture));
        EXPECT_EQ(attachmentParameter(c.framebuffer, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL), 0);
        // Layered: the whole cube, so the geometry stage can pick the face of every triangle.
        EXPECT_EQ(attachmentParameter(c.framebuffer, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_LAYERED),
                  c.layered);
        // Depth only: no colour image is attached to either shadow framebuffer.
        EXPECT_EQ(attachmentParameter(c.framebuffer, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE),
                  GL_NONE);
        // Draw and read buffers are state of the bound framebuffer, so it must be bound before
        // they are read.
        glBindFramebuffer(GL_FRAMEBUFFER, c.framebuffer);
        EXPECT_EQ(currentInt(GL_DRAW_BUFFER), GL_NONE);
        EXPECT_EQ(currentInt(GL_READ_BUFFER), GL_NONE);
        EXPECT_EQ(status(c.framebuffer), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }
    // The shadow creator must hand back the window's framebuffer before the bloom creator runs.
    EXPECT_EQ(bindingAfterShadow, 0) << "the window's framebuffer is bound again";
}

TEST_F(RenderTargets, ColourTargetsAreWindowSizedLinearRgb16f)
{
    const std::array<GLuint, 4> textures = {colorBuffers[0], colorBuffers[1], pingpongColorbuffers[0],
                                            pingpongColorbuffers[1]};
    for (size_t i = 0; i < textures.size(); ++i) {
        SCOPED_TRACE("colour texture " + std::to_string(i));
        const LevelShape shape = levelShape(GL_TEXTURE_2D, textures[i], GL_TEXTURE_2D);
        // Window-sized; the blur tests index read-back images with a row stride of 1200.
        EXPECT_EQ(shape.width, 1200);
        EXPECT_EQ(shape.height, 800);
        // Half floats: the HDR scene keeps values above 1 until the composite.
        EXPECT_EQ(shape.format, GL_RGB16F);
        // Linear filtering lets one blur lookup between two texels blend both.
        EXPECT_EQ(textureParameter(GL_TEXTURE_2D, textures[i], GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(textureParameter(GL_TEXTURE_2D, textures[i], GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        // Edge clamping repeats the border texel instead of wrapping in light from the opposite
        // side of the image.
        EXPECT_EQ(textureParameter(GL_TEXTURE_2D, textures[i], GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
        EXPECT_EQ(textureParameter(GL_TEXTURE_2D, textures[i], GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    }
}

TEST_F(RenderTargets, HdrTargetDrawsIntoBothColoursOverItsOwnDepth)
{
    // Attachments 0 and 1 receive the fragment outputs at locations 0 and 1, which the program
    // tests check are FragColor and BrightColor.
    for (GLenum i = 0; i < 2; ++i) {
        SCOPED_TRACE("colour " + std::to_string(i));
        EXPECT_EQ(attachmentParameter(hdrFBO, GL_COLOR_ATTACHMENT0 + i, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
                  static_cast<GLint>(colorBuffers[i]));
        glBindFramebuffer(GL_FRAMEBUFFER, hdrFBO);
        // GL_DRAW_BUFFER0 + i selects the i-th draw buffer slot, per framebuffer, hence the bind
        // above.
        EXPECT_EQ(currentInt(GL_DRAW_BUFFER0 + i), static_cast<GLint>(GL_COLOR_ATTACHMENT0 + i));
    }
    EXPECT_EQ(attachmentParameter(hdrFBO, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE),
              GL_RENDERBUFFER);
    EXPECT_EQ(attachmentParameter(hdrFBO, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
              static_cast<GLint>(rboDepth));
    // Renderbuffer queries act on the bound renderbuffer.
    glBindRenderbuffer(GL_RENDERBUFFER, rboDepth);
    GLint width = 0, height = 0, depthBits = 0, samples = -1;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_DEPTH_SIZE, &depthBits);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
    EXPECT_EQ(width, 1200);
    EXPECT_EQ(height, 800);
    EXPECT_GT(depthBits, 0);
    // Zero samples matches the single-sample colour textures; mixing sample counts across
    // attachments makes a framebuffer incomplete.
    EXPECT_EQ(samples, 0);
    EXPECT_EQ(status(hdrFBO), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
}

TEST_F(RenderTargets, BlurTargetsEachHoldTheirOwnColourAndTheSecondStaysBound)
{
    // The blur draws a full-screen quad with depth testing off, so each target needs only its
    // colour texture.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("blur target " + std::to_string(i));
        EXPECT_EQ(attachmentParameter(pingpongFBO[i], GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
                  static_cast<GLint>(pingpongColorbuffers[i]));
        EXPECT_EQ(attachmentParameter(pingpongFBO[i], GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE),
                  GL_NONE);
        EXPECT_EQ(status(pingpongFBO[i]), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }
    // The first frame's opening clear lands in the second blur target, unseen.
    EXPECT_EQ(bindingAfterBloom, static_cast<GLint>(pingpongFBO[1]));
}

} // namespace
