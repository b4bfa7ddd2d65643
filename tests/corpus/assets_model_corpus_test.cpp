// Crafted data folders, each set up as the game sets up its scene and drawn as its first frames
// are: no case may crash, hang or exhaust memory; each says what is wrong in one line naming
// the file, on the stream its case gives, and the good folder says nothing at all. Run plainly
// and under the sanitizers.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame.h"
#include "corpus_folder.h"
#include "state/app.h"
#include "app/render_passes.h"
#include "app/render_targets.h"
#include "app/scene_setup.h"
#include "assets/globals.h"
#include "state/game.h"
#include "gl_env.h"
#include "state/input.h"
#include "scene/scene_pass.h"
#include "scene_state.h"
#include "text/text_renderer.h"

namespace {

// What the game may hold in memory at its peak for any one case: the shipped data needs a
// fraction of it; a crafted file that got through would need gigabytes (a 16384 x 16384 image
// alone is 768 MiB). The sanitizers' own memory (shadow, quarantine) takes most of the limit
// before the game has loaded anything, so under them a case may only exceed the good
// folder's peak by this much. The peak is the whole run's, and the quarantine holds freed
// memory such as the texture-budget case's decoded images for a while, so the allowance
// holds that budget twice over and still fails long before a crafted file's gigabytes.
constexpr long long residentLimitKiB = 600 * 1024;
constexpr long long sanitizedAllowanceKiB = 384 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

// One line of the corpus manifest written by tools/make_model_corpus.py.
struct CorpusCase {
    std::string name;
    std::string stream;  // err, out, or none for a case that must say nothing
    std::string line;    // the line naming the file, or its start
};

std::vector<CorpusCase> readCorpusCases(const std::string& dir)
{
    std::vector<CorpusCase> cases;
    std::ifstream manifest(dir + "/cases.tsv");
    std::string text;
    while (std::getline(manifest, text)) {
        std::istringstream fields(text);
        CorpusCase c;
        std::getline(fields, c.name, '\t');
        std::getline(fields, c.stream, '\t');
        std::getline(fields, c.line);
        cases.push_back(c);
    }
    return cases;
}

// The peak resident size is reset before each case, so each case is measured on its own
// (on top of what the earlier cases left in place).
void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

long long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long long value = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

int nothingPressed(int) { return GLFW_RELEASE; }

void releaseText(TextRenderer& text)
{
    for (const auto& glyph : text.characters)
        glDeleteTextures(1, &glyph.second.textureId);
    glDeleteVertexArrays(1, &text.vao);
    glDeleteBuffers(1, &text.vbo);
    glDeleteProgram(text.shader.id);
}

// Start-up as the game runs it, then a day and a night frame.
void startAndDraw()
{
    TextRenderer text;
    text.init(1200.0f, 800.0f);
    clearSceneLists();
    setUpScene();
    camera = playerCamera;
    for (bool night : {false, true}) {
        nightMode = night;
        chooseShadowPrograms();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        updateLightTransforms();
        updateCameraMatrices();
        if (nightMode)
            renderNightPath();
        else
            renderDayPath();
        text.renderText("12", 1100.0f, 700.0f, 1.0f, glm::vec3(1.0f));
    }
    glFinish();
    releaseText(text);
}

// What a case loaded goes before the next is loaded, so the cases do not pile up in memory.
void releaseEveryModel()
{
    releaseScene();
    for (int i = 0; i < 10; ++i) {
        hearts[i].releaseBuffers();
        diamonds[i].releaseBuffers();
    }
    for (Model& tree : trees)
        tree.releaseBuffers();
    for (const auto& texture : modelTextureNames)
        glDeleteTextures(1, &texture.second);
    glDeleteTextures(1, &woodTexture);
    for (const Shader* program : {&shadowMappingShader, &shadowMappingDepthShader, &shadowTextureShader,
                                  &boundingBoxShader, &pointShadowShader, &pointShadowDepthShader, &bloomShader,
                                  &lightboxShader, &blurShader, &bloomFinalShader})
        glDeleteProgram(program->id);
    clearSceneLists();
}

std::string linesOf(const std::string& stream, const std::string& text)
{
    return "standard " + std::string(stream == "err" ? "error" : "output") + ":\n" + text;
}

TEST(ModelCorpus, EveryCraftedDataFolderStartsSaysWhatIsWrongAndStaysWithinMemory)
{
    const std::string dir = corpusFolder("VELMORA_MODEL_CORPUS_DIR");
    const std::vector<CorpusCase> cases = readCorpusCases(dir);
    ASSERT_FALSE(cases.empty()) << "no corpus in '" << dir << "' (VELMORA_MODEL_CORPUS_DIR): run tools/make_model_corpus.py " << dir << " .";

    const SceneStateGuard guard;
    createShadowTargets();
    createBloomTargets();
    keyStateReader = nothingPressed;
    const std::filesystem::path home = std::filesystem::current_path();
    long long goodPeak = 0;  // the shipped data's peak: the good folder comes first
    for (const CorpusCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::current_path(dir + "/" + c.name);
        // Each folder is a fresh run of the game.
        modelTextureNames.clear();
        modelsLoaded.clear();
        textureBytesLoaded = 0;
        modelLinesSaid.clear();
        resetPeakResident();

        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        startAndDraw();
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string out = ::testing::internal::GetCapturedStdout();
        std::filesystem::current_path(home);

        if (c.stream == "none") {
            EXPECT_EQ(err, "");
            EXPECT_EQ(out, "");
        } else {
            const std::string& said = c.stream == "err" ? err : out;
            const std::size_t at = said.find(c.line);
            EXPECT_NE(at, std::string::npos) << "expected a line starting\n"
                                             << c.line << "\nin " << linesOf(c.stream, said);
            // Said once, however many models share the file, and at the start of a line.
            if (at != std::string::npos) {
                EXPECT_EQ(at, said.rfind(c.line)) << linesOf(c.stream, said);
                EXPECT_TRUE(at == 0 || said[at - 1] == '\n') << linesOf(c.stream, said);
            }
        }
        const long long peak = peakResidentKiB();
        if (c.name == "good")
            goodPeak = peak;
        if (sanitized)
            EXPECT_LT(peak, goodPeak + sanitizedAllowanceKiB) << "peak resident " << peak / 1024 << " MiB";
        else
            EXPECT_LT(peak, residentLimitKiB) << "peak resident " << peak / 1024 << " MiB";
        std::cout << c.name << ": peak resident " << peak / 1024 << " MiB" << std::endl;
        // Broken programs draw with OpenGL errors; the shipped data draws without any.
        if (c.stream == "none") {
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
        while (glGetError() != GL_NO_ERROR) {
        }
        releaseEveryModel();
    }
}

} // namespace
