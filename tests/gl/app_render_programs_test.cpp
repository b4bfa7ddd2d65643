// The ten shader programs of the render passes, built from the real files under Shader/: they
// build silently, they read every uniform the passes set, and the blur, composite and shadow
// programs compute what the frame relies on.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "state/app.h"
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
        {"blur", "Shader/Blur.vert", "Shader/Blur.frag", nullptr, {"image", "horizontal", "spread", "centre"}},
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
        blur.setVec2("spread", blurSteps[index / 2].spread);
        blur.setFloat("centre", blurSteps[index / 2].centre);
        glBindTexture(GL_TEXTURE_2D, source);
        renderQuad();
    }

    Shader blur;
};

// Red channel of the square of texels reaching `reach` either side of (600, 400), row by row.
std::vector<float> redSquareAroundCentre(GLuint texture, int reach)
{
    std::vector<float> square;
    for (int dy = -reach; dy <= reach; ++dy) {
        const std::vector<float> row = redLine(texture, true, 400 + dy, 600 - reach, 2 * reach + 1);
        square.insert(square.end(), row.begin(), row.end());
    }
    return square;
}

TEST_F(BlurKernel, EveryPassKeepsTheTotalIsPointSymmetricAndItsYPassIsItsXPassTurned)
{
    constexpr int reach = 16;  // beyond the widest step's lookups and their filtering
    const auto at = [](const std::vector<float>& square, int dx, int dy) {
        return square[static_cast<size_t>(dy + reach) * (2 * reach + 1) + (dx + reach)];
    };
    for (int step = 0; step < blurPassPairs; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        std::vector<float> passes[2];  // by the value of "horizontal"
        for (int horizontal : {1, 0}) {
            SCOPED_TRACE(horizontal ? "along x" : "along y");
            fillImpulse(colorBuffers[1], 600, 400, 16.0f);
            pass(colorBuffers[1], 1, horizontal, 2 * step);
            passes[horizontal] = redSquareAroundCentre(pingpongColorbuffers[1], reach);
            const std::vector<float>& square = passes[horizontal];
            float total = 0.0f;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    total += at(square, dx, dy);
                    EXPECT_NEAR(at(square, dx, dy), at(square, -dx, -dy), 0.02f) << "not point-symmetric at " << dx << ", " << dy;
                }
            EXPECT_NEAR(total, 16.0f, 0.1f) << "the kernel must keep the image's energy";
            // The pixel keeps its own share and no more: the rest is spread to the side lookups.
            EXPECT_NEAR(at(square, 0, 0), 16.0f * blurSteps[step].centre, 0.1f);
        }
        // The pass along y is the pass along x turned a quarter turn, so together they are round.
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                EXPECT_NEAR(at(passes[0], -dy, dx), at(passes[1], dx, dy), 0.02f) << dx << ", " << dy;
    }
}

// The ten passes on one bright texel give a glow that is wide, round and smooth: read along the
// row, the column and both diagonals, it falls strictly from the centre out to where it has
// nearly gone, with no ring, and at every distance the four read the same.
TEST_F(BlurKernel, TenPassesTurnAPointIntoAWideSmoothRoundGlow)
{
    fillImpulse(colorBuffers[1], 600, 400, 1000.0f);
    GLuint source = colorBuffers[1];
    int horizontal = 1;
    for (int i = 0; i < 10; ++i) {
        pass(source, horizontal, horizontal, i);
        source = pingpongColorbuffers[horizontal];
        horizontal = 1 - horizontal;
    }
    constexpr int reach = 45;  // pixels either side, out to a few per cent of the centre
    std::vector<float> image(1200 * 800 * 3);
    glBindTexture(GL_TEXTURE_2D, source);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_FLOAT, image.data());
    const auto red = [&](int x, int y) { return image[(static_cast<size_t>(400 + y) * 1200 + (600 + x)) * 3]; };
    const float peak = red(0, 0);
    // The glow along the row at a distance between pixels, read as a straight line between them.
    const auto alongRow = [&](float r) {
        const int k = static_cast<int>(r);
        return red(k, 0) + (r - static_cast<float>(k)) * (red(k + 1, 0) - red(k, 0));
    };
    const struct {
        const char* name;
        int dx, dy;
    } rays[] = {{"right", 1, 0}, {"up", 0, 1}, {"left", -1, 0}, {"down", 0, -1}, {"up right", 1, 1}, {"down right", 1, -1}};
    for (const auto& ray : rays) {
        SCOPED_TRACE(ray.name);
        const int steps = (ray.dx != 0 && ray.dy != 0) ? 31 : reach;
        for (int k = 1; k <= steps; ++k) {
            const float here = red(k * ray.dx, k * ray.dy);
            EXPECT_LT(here, red((k - 1) * ray.dx, (k - 1) * ray.dy)) << "offset " << k;
            const float distance = static_cast<float>(k) * std::hypot(static_cast<float>(ray.dx), static_cast<float>(ray.dy));
            EXPECT_NEAR(here, alongRow(distance), 0.05f * peak) << "offset " << k << ": not round";
        }
    }
    EXPECT_GT(red(30, 0), 0.15f * peak) << "the glow must reach far beyond the point";
    EXPECT_GT(red(reach, 0), 0.0f) << "the glow must still be there at the edge of the look";
}

// The composite with its two inputs cleared to flat colours, read back from the window.
class Composite : public BlurKernel {
protected:
    glm::ivec3 compose(float sceneValue, float bloomValue, int bloom, float exposureValue)
    {
        return compose(sceneValue, glm::vec3(bloomValue), bloom, exposureValue);
    }

    glm::ivec3 compose(float sceneValue, const glm::vec3& bloomValue, int bloom, float exposureValue)
    {
        const GLfloat sceneColour[] = {sceneValue, sceneValue, sceneValue, 1.0f};
        const GLfloat bloomColour[] = {bloomValue.r, bloomValue.g, bloomValue.b, 1.0f};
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
    EXPECT_EQ(compose(0.2f, glm::vec3(0.0f, 0.0f, 0.1f), 1, 1.0f), compose(0.2f, 0.0f, 0, 1.0f))
        << "the night's clear colour, which the bright target starts from, is not glow";
    // A faint teal glow shows its green as well as its blue, so its edge has no blue fringe.
    const glm::ivec3 faintTeal = compose(0.0f, glm::vec3(0.0f, 0.03f, 0.13f), 1, 1.0f);
    EXPECT_GT(faintTeal.g, 0);
    EXPECT_NEAR(faintTeal.g, faintTeal.b, 1);
    // However strong the glow, a burning thing (drawn at 6) stays brighter than its own halo.
    EXPECT_LT(compose(0.0f, 1000.0f, 1, 1.0f).r, compose(6.0f, 0.0f, 0, 1.0f).r);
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
