// Crafted image files through both texture loaders: each loads as its case says, or is refused
// with the loader's message and nothing uploaded. Run plainly, under the sanitizers, and under
// valgrind with SOIL's old decoder loaded first, the run also shows that no decoder reads or
// writes outside its memory, whichever library would otherwise lend its stbi_* functions.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "assets/texture.h"
#include "corpus_folder.h"
#include "gl_env.h"

namespace {

// One line of the corpus manifest written by tools/make_image_corpus.py.
struct CorpusCase {
    std::string name;
    std::string outcome;  // decoded, refused, too-large, short, over-budget, inflates or either
    int width = 0;        // of a decoded image
    int height = 0;
};

std::vector<CorpusCase> readCorpusCases(const std::string& dir)
{
    std::vector<CorpusCase> cases;
    std::ifstream manifest(dir + "/cases.tsv");
    std::string line;
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        CorpusCase c;
        fields >> c.name >> c.outcome >> c.width >> c.height;
        cases.push_back(c);
    }
    return cases;
}

struct Loader {
    const char* name;
    std::function<unsigned int(const CorpusCase&)> load;
};

struct Level0Size {
    GLint width = 0;
    GLint height = 0;
};

Level0Size level0Size(unsigned int texture)
{
    Level0Size size;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.height);
    glBindTexture(GL_TEXTURE_2D, 0);
    return size;
}

void forgetGlErrors()
{
    while (glGetError() != GL_NO_ERROR) {
    }
}

// What one loader did with one file must match the case: the message only on refusal, the
// size line only for a header whose size is refused, an image exactly when there is no message.
void expectOutcome(const CorpusCase& c, const std::string& path, const std::string& output, unsigned int texture)
{
    const std::string refusal = "Texture failed to load at path: " + path + "\n";
    const std::string sizeLine = "Texture too large for the GPU: " + path + ": ";
    const std::string shortLine = "Texture file too short for its size: " + path + ": ";
    const std::string budgetLine = "Texture too large for the game: " + path + ": ";
    const std::string bombLine = "Texture data inflates beyond its size: " + path + ": ";
    const Level0Size size = level0Size(texture);
    const bool refused = !output.empty();

    if (c.outcome == "decoded")
        EXPECT_EQ(output, "");
    else if (c.outcome == "refused")
        EXPECT_EQ(output, refusal);
    else if (c.outcome == "too-large")
        EXPECT_EQ(output.substr(0, refusal.size() + sizeLine.size()), refusal + sizeLine);
    else if (c.outcome == "short")
        EXPECT_EQ(output.substr(0, refusal.size() + shortLine.size()), refusal + shortLine);
    else if (c.outcome == "over-budget")
        EXPECT_EQ(output.substr(0, refusal.size() + budgetLine.size()), refusal + budgetLine);
    else if (c.outcome == "inflates")
        EXPECT_EQ(output.substr(0, refusal.size() + bombLine.size()), refusal + bombLine);
    else
        EXPECT_TRUE(output.empty() || output == refusal) << output;

    if (refused) {
        EXPECT_EQ(size.width, 0) << "a refused image was uploaded";
    } else {
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

TEST(ImageCorpus, EveryCraftedFileLoadsAsItsCaseSaysOrIsRefusedWithNothingUploaded)
{
    const std::string dir = corpusFolder("VELMORA_IMAGE_CORPUS_DIR");
    const std::vector<CorpusCase> cases = readCorpusCases(dir);
    ASSERT_FALSE(cases.empty()) << "no corpus in '" << dir << "' (VELMORA_IMAGE_CORPUS_DIR): run tools/make_image_corpus.py " << dir;

    const Loader loaders[] = {
        {"loadTexture", [&](const CorpusCase& c) { return loadTexture((dir + "/" + c.name).c_str()); }},
        {"loadModelTexture", [&](const CorpusCase& c) { return loadModelTexture(c.name.c_str(), dir); }},
    };
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // as the game runs: the text renderer sets it first
    for (const CorpusCase& c : cases) {
        for (const Loader& loader : loaders) {
            SCOPED_TRACE(c.name + " through " + loader.name);
            forgetGlErrors();
            glBindTexture(GL_TEXTURE_2D, 0);
            ::testing::internal::CaptureStdout();
            const unsigned int texture = loader.load(c);
            const std::string output = ::testing::internal::GetCapturedStdout();

            EXPECT_NE(texture, 0u);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            expectOutcome(c, dir + "/" + c.name, output, texture);
            glDeleteTextures(1, &texture);
        }
    }
}

} // namespace
