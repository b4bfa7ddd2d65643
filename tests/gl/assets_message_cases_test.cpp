// Failures that say what failed: every data-file problem keeps the game's own message and,
// where that message does not name the file, the line right after it does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "assets/model.h"
#include "assets/shader.h"
#include "assets/texture.h"
#include "gl_env.h"
#include "text/text_renderer.h"

namespace {

// Compiles and links with goodFragment; each faulty stage below differs from these in one stage
// only.
const char* goodVertex = R"(#version 330 core
layout (location = 0) in vec3 aPos;
void main() { gl_Position = vec4(aPos, 1.0); }
)";
const char* goodFragment = R"(#version 330 core
out vec4 FragColor;
void main() { FragColor = vec4(1.0); }
)";
// Refers to an undeclared name, so this stage fails to compile.
const char* brokenFragment = R"(#version 330 core
out vec4 FragColor;
void main() { FragColor = undefinedThing; }
)";
// Compiles, but calls a function no stage defines.
const char* unlinkableFragment = R"(#version 330 core
out vec4 FragColor;
vec4 missingFunction();
void main() { FragColor = missingFunction(); }
)";
const char* triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\n";
// The line the game's compile and link reports end with; the line naming the file must follow it
// directly.
const std::string closingLine = " -- --------------------------------------------------- -- \n";

// A BMP header of width x height at 24 bits a pixel, without pixels.
std::string bmpHeader(int width, int height)
{
    // Writes v as four bytes, lowest byte first.
    auto le32 = [](long v) {
        std::string s;
        for (int i = 0; i < 4; ++i)
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        return s;
    };
    // A 14-byte file header and a 40-byte info header make 54 bytes, which is also the stated file
    // size and pixel offset, so no pixels follow; the four literal bytes fill the plane count and
    // bit depth fields.
    return "BM" + le32(54) + le32(0) + le32(54) + le32(40) + le32(width) + le32(height) +
           std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0');
}

struct Console {
    std::string out, err;
};

// Both streams are captured before the action runs and read back after, so a message on either
// side lands in the Console.
Console capture(const std::function<void()>& action)
{
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    action();
    Console console;
    console.err = ::testing::internal::GetCapturedStderr();
    console.out = ::testing::internal::GetCapturedStdout();
    return console;
}

TEST(FailureMessages, KeepTheGamesWordsAndNameTheFileRightAfter)
{
    // Every fixture file, and every missing one, lives under this scratch directory, so each
    // expected message names a path built from p.
    const std::string dir = scratchDirectory("messages");
    writeFile(dir + "/good.vert", goodVertex);
    writeFile(dir + "/good.frag", goodFragment);
    writeFile(dir + "/broken.frag", brokenFragment);
    writeFile(dir + "/unlinkable.frag", unlinkableFragment);
    writeFile(dir + "/bad-index.obj", std::string(triangle) + "f 1//1 2//1 9//1\n");
    writeFile(dir + "/huge.bmp", bmpHeader(70000, 4));
    const std::string p = dir + "/";

    struct Case {
        const char* what;
        std::function<void()> action;
        bool onStderr;
        std::string lines;  // consecutive lines: the game's message, then the one naming the file
    };
    // Each case sets which stream carries its message; lines is the game's own message followed by
    // the line naming the file.
    const Case cases[] = {
        {"missing vertex file", [&] { Shader((p + "missing.vert").c_str(), (p + "good.frag").c_str()); }, false,
         "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ\nShader file not read: " + p + "missing.vert\n"},
        {"missing fragment file", [&] { Shader((p + "good.vert").c_str(), (p + "missing.frag").c_str()); }, false,
         "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ\nShader file not read: " + p + "missing.frag\n"},
        {"missing geometry file",
         [&] { Shader((p + "good.vert").c_str(), (p + "good.frag").c_str(), (p + "missing.geom").c_str()); }, false,
         "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ\nShader file not read: " + p + "missing.geom\n"},
        {"stage that does not compile", [&] { Shader((p + "good.vert").c_str(), (p + "broken.frag").c_str()); },
         false, closingLine + "Shader file: " + p + "broken.frag\n"},
        {"program that does not link", [&] { Shader((p + "good.vert").c_str(), (p + "unlinkable.frag").c_str()); },
         false, closingLine + "Shader program files: " + p + "good.vert, " + p + "unlinkable.frag\n"},
        {"missing font", [&] { TextRenderer().init(1200.0f, 800.0f, p + "missing.ttf"); }, true,
         "Error FreeType: Failed to load font\nFont file: " + p + "missing.ttf\n"},
        {"model whose face refers past its vertices", [&] { Model(p + "bad-index.obj"); }, true,
         "Error Assimp: the file was refused before import\nModel file refused: " + p +
             "bad-index.obj, line 5: a face corner refers to vertex 9, but the file defines 3\n"},
        {"missing model, whose importer error names it already", [&] { Model(p + "missing.obj"); }, true,
         "Error Assimp: Unable to open file \"" + p + "missing.obj\".\n"},
        {"texture larger than the GPU allows", [&] { loadTexture((p + "huge.bmp").c_str()); }, false,
         "Texture failed to load at path: " + p + "huge.bmp\nTexture too large for the GPU: " + p +
             "huge.bmp: 70000 x 4 pixels, more than the GPU's limit of " +
             std::to_string(currentInt(GL_MAX_TEXTURE_SIZE)) + " on a side\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Console console = capture(c.action);
        // The stream the case expects its message on.
        const std::string& stream = c.onStderr ? console.err : console.out;
        EXPECT_NE(stream.find(c.lines), std::string::npos) << "expected the lines\n"
                                                           << c.lines << "in\n"
                                                           << stream;
        // The file line is said once, right after its message, and never on the other stream.
        const std::string fileLine = c.lines.substr(c.lines.rfind('\n', c.lines.size() - 2) + 1);
        // The first and last occurrence of the file line match only when it appears at most once;
        // the check above has already required it to appear.
        EXPECT_EQ(stream.find(fileLine), stream.rfind(fileLine)) << stream;
        // The file line must not leak onto the other stream.
        EXPECT_EQ((c.onStderr ? console.out : console.err).find(fileLine), std::string::npos);
    }
}

// A model with a NaN or infinite vertex is refused as a failed import is: nothing of it is
// kept, so the scene never places anything at a non-finite spot, and the line names the file.
TEST(FailureMessages, ModelWithNonFinitePositionsIsRefusedAndNamed)
{
    const std::string dir = scratchDirectory("nonfinite");
    // Three spellings of a non-finite coordinate, each written as a fourth vertex.
    for (const std::string bad : {"nan 0 0", "0 inf 0", "0 0 -inf"}) {
        SCOPED_TRACE(bad);
        const std::string path = dir + "/bad.obj";
        // The second face uses vertex 4, so the non-finite position belongs to a face that would
        // be drawn.
        writeFile(path, std::string(triangle) + "v " + bad + "\nf 1//1 2//1 3//1\nf 1//1 2//1 4//1\n");
        // Assigned inside the capture, so the refused load is observed on the model the test
        // keeps.
        Model model;
        const Console console = capture([&] { model = Model(path); });
        EXPECT_EQ(console.err,
                  "Model " + path + ": a vertex position is not a finite number; the model is not loaded\n");
        EXPECT_EQ(console.out, "");
        EXPECT_TRUE(model.getMeshes().empty());
        // A refused model ends like a default one: radius 0 and a box at the origin.
        EXPECT_EQ(model.getRadius(), 0.0f);
        EXPECT_EQ(model.getBoundingBox().getMax(), glm::vec3(0.0f));
    }
}

} // namespace
