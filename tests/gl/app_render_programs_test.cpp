// The ten shader programs of the render passes, built from the real files under Shader/: they
// build silently, they read every uniform the passes set, and the blur, composite and shadow
// programs compute what the frame relies on.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/render_passes.h"
#include "app/render_targets.h"
#include "assets/shader.h"
#include "gl_env.h"
#include "scene/primitives.h"

namespace {

struct ProgramFiles {
    const char* name;
    const char* vertex;
    const char* fragment;
    const char* geometry;                // nullptr: two stages
    std::vector<std::string> uniforms;  // every one must be active: the passes set them
};

std::vector<std::string> lightUniforms()
{
    std::vector<std::string> names;
    for (int i = 0; i < 23; ++i) {
        names.push_back("lights[" + std::to_string(i) + "].Position");
        names.push_back("lights[" + std::to_string(i) + "].Color");
    }
    return names;
}

std::vector<std::string> with(std::vector<std::string> base, const std::vector<std::string>& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

const std::vector<ProgramFiles>& programTable()
{
    static const std::vector<ProgramFiles> table = {
        {"shadowMapping", "Shader/ShadowMapping.vert", "Shader/ShadowMapping.frag", nullptr,
         {"projection", "view", "model", "modelColor", "viewPos", "lightPos", "lightSpaceMatrix", "shadowsOn",
          "shadowMap"}},
        {"shadowMappingDepth", "Shader/ShadowMappingDepth.vert", "Shader/ShadowMappingDepth.frag", nullptr,
         {"lightSpaceMatrix", "model"}},
        {"shadowTexture", "Shader/ShadowMapping.vert", "Shader/ShadowTexture.frag", nullptr,
         {"projection", "view", "model", "viewPos", "lightPos"}},
        {"boundingBox", "Shader/BoundingBoxShader.vert", "Shader/BoundingBoxShader.frag", nullptr,
         {"projection", "view", "model"}},
        {"pointShadow", "Shader/PointShadow.vert", "Shader/PointShadow.frag", nullptr,
         {"projection", "view", "model", "modelColor", "viewPos", "lightPos", "shadowsOn", "depthMap", "far_plane"}},
        {"pointShadowDepth", "Shader/PointShadowDepth.vert", "Shader/PointShadowDepth.frag",
         "Shader/PointShadowDepth.geom",
         {"model", "lightPos", "far_plane", "shadowMatrices[0]", "shadowMatrices[1]", "shadowMatrices[2]",
          "shadowMatrices[3]", "shadowMatrices[4]", "shadowMatrices[5]"}},
        {"bloom", "Shader/Bloom.vert", "Shader/Bloom.frag", nullptr,
         with({"projection", "view", "model", "modelColor", "Color"}, lightUniforms())},
        {"lightbox", "Shader/Bloom.vert", "Shader/Lightbox.frag", nullptr,
         {"projection", "view", "model", "lightColor"}},
        {"blur", "Shader/Blur.vert", "Shader/Blur.frag", nullptr, {"image", "horizontal"}},
        {"bloomFinal", "Shader/BloomFinal.vert", "Shader/BloomFinal.frag", nullptr,
         {"scene", "bloomBlur", "bloom", "exposure"}},
    };
    return table;
}

Shader buildQuietly(const ProgramFiles& files, std::string& printed)
{
    ::testing::internal::CaptureStdout();
    Shader shader(files.vertex, files.fragment, files.geometry);
    printed = ::testing::internal::GetCapturedStdout();
    return shader;
}

int activeSamplers(GLuint program)
{
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int samplers = 0;
    for (GLint i = 0; i < count; ++i) {
        GLchar name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_2D_SHADOW)
            ++samplers;
    }
    return samplers;
}

TEST(RenderPrograms, EveryProgramBuildsSilentlyAndReadsWhatItsPassSets)
{
    for (const ProgramFiles& files : programTable()) {
        SCOPED_TRACE(files.name);
        std::string printed;
        const Shader shader = buildQuietly(files, printed);
        EXPECT_EQ(printed, "");
        GLint linked = GL_FALSE;
        glGetProgramiv(shader.id, GL_LINK_STATUS, &linked);
        ASSERT_EQ(linked, GL_TRUE);
        for (const std::string& uniform : files.uniforms)
            EXPECT_NE(glGetUniformLocation(shader.id, uniform.c_str()), -1) << uniform << " is not read";
    }
}

TEST(RenderPrograms, CrateReadsOnlyTheWoodAndTheNightProgramsWriteTwoColours)
{
    std::string printed;
    const Shader crate = buildQuietly(programTable()[2], printed);
    // No sampler of this program is ever set: a second one would read the wood as well.
    EXPECT_EQ(activeSamplers(crate.id), 1);
    for (size_t row : {size_t{6}, size_t{7}, size_t{3}}) {
        const Shader shader = buildQuietly(programTable()[row], printed);
        SCOPED_TRACE(programTable()[row].name);
        EXPECT_EQ(glGetFragDataLocation(shader.id, "FragColor"), 0);
        EXPECT_EQ(glGetFragDataLocation(shader.id, "BrightColor"), 1);
    }
}

// Reads one row or column of a float colour texture, red channel only.
std::vector<float> redLine(GLuint texture, bool alongX, int fixed, int from, int count)
{
    std::vector<float> image(1200 * 800 * 3);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_FLOAT, image.data());
    std::vector<float> line;
    for (int k = from; k < from + count; ++k) {
        const int x = alongX ? k : fixed;
        const int y = alongX ? fixed : k;
        line.push_back(image[(static_cast<size_t>(y) * 1200 + x) * 3]);
    }
    return line;
}

// Runs one blur pass from source into target with the real program and quad.
class BlurKernel : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ::testing::internal::CaptureStdout();
        createShadowTargets();
        createBloomTargets();
        ::testing::internal::GetCapturedStdout();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void SetUp() override
    {
        std::string printed;
        blur = buildQuietly(programTable()[8], printed);
        blur.use();
        blur.setInt("image", 0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glViewport(0, 0, 1200, 800);
        glActiveTexture(GL_TEXTURE0);
    }

    void TearDown() override
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glUseProgram(0);
    }

    // A black image with one pixel of the given value at (x, y).
    static void fillImpulse(GLuint texture, int x, int y, float value)
    {
        std::vector<float> black(1200 * 800 * 3, 0.0f);
        black[(static_cast<size_t>(y) * 1200 + x) * 3] = value;
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1200, 800, GL_RGB, GL_FLOAT, black.data());
    }

    // Pass `index` of the ten, as the frame runs it: its direction and its spacing.
    void pass(GLuint source, int target, int horizontal, int index = 0)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, pingpongFBO[target]);
        blur.setInt("horizontal", horizontal);
        blur.setVec2("spread", blurSpread[index / 2]);
        glBindTexture(GL_TEXTURE_2D, source);
        renderQuad();
    }

    Shader blur;
};

// Red channel of the 7 x 7 texels around (600, 400) of a float colour texture, row by row.
std::vector<float> redSquareAroundCentre(GLuint texture)
{
    std::vector<float> square;
    for (int dy = -3; dy <= 3; ++dy) {
        const std::vector<float> row = redLine(texture, true, 400 + dy, 600 - 3, 7);
        square.insert(square.end(), row.begin(), row.end());
    }
    return square;
}

float at(const std::vector<float>& square, int dx, int dy) { return square[(dy + 3) * 7 + dx + 3]; }

TEST_F(BlurKernel, OnePassKeepsTheTotalIsPointSymmetricAndSpreadsMostlyAlongItsAxis)
{
    std::vector<float> passes[2];  // by the value of "horizontal"
    for (int horizontal : {1, 0}) {
        SCOPED_TRACE(horizontal ? "along x" : "along y");
        fillImpulse(colorBuffers[1], 600, 400, 16.0f);
        pass(colorBuffers[1], 1, horizontal);
        const std::vector<float> square = redSquareAroundCentre(pingpongColorbuffers[1]);
        float total = 0.0f;
        float spreadX = 0.0f;
        float spreadY = 0.0f;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const float w = at(square, dx, dy);
                total += w;
                spreadX += w * static_cast<float>(dx * dx);
                spreadY += w * static_cast<float>(dy * dy);
                EXPECT_NEAR(w, at(square, -dx, -dy), 0.02f) << "not point-symmetric at " << dx << ", " << dy;
            }
        EXPECT_NEAR(total, 16.0f, 0.1f) << "the kernel must keep the image's energy";
        const float along = horizontal ? spreadX : spreadY;
        const float across = horizontal ? spreadY : spreadX;
        EXPECT_GT(along, 2.0f * across) << "a pass spreads mostly along its own axis";
        EXPECT_GT(along, 16.0f * 1.5f) << "too narrow to smooth anything";
        passes[horizontal] = square;
    }
    // The pass along y is the pass along x turned a quarter turn, so together they are round.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            EXPECT_NEAR(at(passes[0], -dy, dx), at(passes[1], dx, dy), 0.02f) << dx << ", " << dy;
}

TEST_F(BlurKernel, TenPassesTurnAPointIntoASmoothRoundBlob)
{
    fillImpulse(colorBuffers[1], 600, 400, 1000.0f);
    GLuint source = colorBuffers[1];
    int horizontal = 1;
    for (int i = 0; i < 10; ++i) {
        pass(source, horizontal, horizontal, i);
        source = pingpongColorbuffers[horizontal];
        horizontal = 1 - horizontal;
    }
    constexpr int reach = 9;  // pixels either side that must still glow
    const std::vector<float> row = redLine(source, true, 400, 600 - reach, 2 * reach + 1);
    const std::vector<float> column = redLine(source, false, 600, 400 - reach, 2 * reach + 1);
    for (int k = 0; k <= 2 * reach; ++k) {
        // Round: the same fall-off both ways; smooth: strictly falling from the centre, no ripples.
        EXPECT_NEAR(row[k], column[k], 0.01f * row[reach]) << "offset " << k - reach;
        if (k < reach) {
            EXPECT_LT(row[k], row[k + 1]) << "offset " << k - reach;
        }
        if (k > reach) {
            EXPECT_LT(row[k], row[k - 1]) << "offset " << k - reach;
        }
    }
    EXPECT_GT(row[reach + 4], 0.05f * row[reach]) << "the glow must reach a few pixels out";
}

// The composite with its two inputs cleared to flat colours, read back from the window.
class Composite : public BlurKernel {
protected:
    glm::ivec3 compose(float sceneValue, float bloomValue, int bloom, float exposureValue)
    {
        const GLfloat sceneColour[] = {sceneValue, sceneValue, sceneValue, 1.0f};
        const GLfloat bloomColour[] = {bloomValue, bloomValue, bloomValue, 1.0f};
        glBindFramebuffer(GL_FRAMEBUFFER, pingpongFBO[0]);
        glClearBufferfv(GL_COLOR, 0, sceneColour);
        glBindFramebuffer(GL_FRAMEBUFFER, pingpongFBO[1]);
        glClearBufferfv(GL_COLOR, 0, bloomColour);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        std::string printed;
        const Shader composite = buildQuietly(programTable()[9], printed);
        composite.use();
        composite.setInt("scene", 0);
        composite.setInt("bloomBlur", 1);
        composite.setInt("bloom", bloom);
        composite.setFloat("exposure", exposureValue);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, pingpongColorbuffers[0]);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, pingpongColorbuffers[1]);
        renderQuad();
        glActiveTexture(GL_TEXTURE0);
        unsigned char pixel[3] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(600, 400, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
        return {pixel[0], pixel[1], pixel[2]};
    }
};

TEST_F(Composite, ToneMapsWithExposureAndAddsTheBloomOnlyWhenAsked)
{
    EXPECT_EQ(compose(0.0f, 0.0f, 1, 1.0f), glm::ivec3(0)) << "black stays black";
    const int plain = compose(0.2f, 0.5f, 0, 1.0f).r;
    EXPECT_EQ(plain, compose(0.2f, 0.0f, 1, 1.0f).r) << "bloom off must ignore the blurred image";
    EXPECT_GT(compose(0.2f, 0.5f, 1, 1.0f).r, plain + 20);
    EXPECT_EQ(compose(0.2f, 0.1f, 1, 1.0f).r, plain)
        << "the night's clear colour, which the bright target starts from, is not glow";
    EXPECT_GT(compose(0.2f, 0.0f, 0, 2.0f).r, plain + 20) << "more exposure, brighter";
    // The night exposure keeps the sky's clear colour (0.1) below the day's sky (26 of 255),
    // while gamma still lifts the dark end: what lit ground brings stays well in view.
    EXPECT_LT(compose(0.1f, 0.0f, 0, 1.0f).r, 26);
    EXPECT_GT(plain, 26);
    // Tone mapping compresses, never clips: bright HDR values stay apart below white.
    const int bright = compose(1.0f, 0.0f, 0, 1.0f).r;
    const int brighter = compose(3.0f, 0.0f, 0, 1.0f).r;
    EXPECT_LT(bright, brighter);
    EXPECT_LT(brighter, 255);
}

} // namespace
