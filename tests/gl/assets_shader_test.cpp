// Shader programs built from real files: success is silent, every failure is reported in the
// game's words with its kind, and the setters reach the program's uniforms.
#include <gtest/gtest.h>

#include <glm/gtc/type_ptr.hpp>

#include "assets/shader.h"
#include "gl_env.h"

namespace {

const std::string closingLine = "\n -- --------------------------------------------------- -- \n";

// A vertex stage that compiles on its own and reads one uniform, model; paired with goodFragment
// it links.
const char* goodVertex = R"(#version 330 core
layout (location = 0) in vec3 aPos;
uniform mat4 model;
void main() { gl_Position = model * vec4(aPos, 1.0); }
)";

// Declares one uniform of each type the setters cover and feeds every one into FragColor, so each
// stays active after linking and glGetUniformLocation finds it in the setter test.
const char* goodFragment = R"(#version 330 core
out vec4 FragColor;
uniform vec3 modelColor;
uniform float weight;
uniform int flag;
uniform vec2 offset2;
uniform vec4 tint;
uniform mat2 m2;
uniform mat3 m3;
void main() {
    FragColor = vec4(modelColor * weight + vec3(flag) + vec3(offset2, 0.0) + vec3(m2[0], 0.0)
                     + m3[1], 1.0) + tint;
}
)";

// Fails to compile on an undeclared name, which the compile test then looks for in the driver's
// log.
const char* brokenFragment = R"(#version 330 core
out vec4 FragColor;
void main() { FragColor = undefinedThing; }
)";

// Compiles alone but cannot link: the fragment stage calls a function nobody defines.
const char* unlinkableFragment = R"(#version 330 core
out vec4 FragColor;
vec4 missingFunction();
void main() { FragColor = missingFunction(); }
)";

// Emits each incoming triangle unchanged, so adding it as a third stage still links with the good
// pair.
const char* passThroughGeometry = R"(#version 330 core
layout (triangles) in;
layout (triangle_strip, max_vertices = 3) out;
void main() {
    for (int i = 0; i < 3; ++i) { gl_Position = gl_in[i].gl_Position; EmitVertex(); }
    EndPrimitive();
}
)";

// Each test gets all five source files written fresh into a scratch directory; build replaces the
// shader member, so later checks see only the last program built.
class ShaderFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = scratchDirectory("shaders");
        writeFile(dir + "/good.vert", goodVertex);
        writeFile(dir + "/good.frag", goodFragment);
        writeFile(dir + "/broken.frag", brokenFragment);
        writeFile(dir + "/unlinkable.frag", unlinkableFragment);
        writeFile(dir + "/pass.geom", passThroughGeometry);
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    // Builds a shader and returns what it printed on standard output.
    std::string build(const std::string& vertex, const std::string& fragment,
                      const std::string& geometry = "")
    {
        ::testing::internal::CaptureStdout();
        // An empty geometry name selects the two-stage constructor, so a two-stage build never
        // attaches a geometry stage; any other name goes through path(), so a missing file still
        // yields a full path that does not exist.
        shader = geometry.empty()
                     ? Shader(path(vertex).c_str(), path(fragment).c_str())
                     : Shader(path(vertex).c_str(), path(fragment).c_str(), path(geometry).c_str());
        // Capture began before construction, so whatever is printed while reading, compiling and
        // linking all ends up in the returned text.
        return ::testing::internal::GetCapturedStdout();
    }

    static GLint linkStatus(const Shader& s)
    {
        // Starts at 0 so that a query that fails and writes nothing reads as GL_FALSE.
        GLint status = 0;
        glGetProgramiv(s.id, GL_LINK_STATUS, &status);
        return status;
    }

    static GLint attachedStages(const Shader& s)
    {
        GLint count = 0;
        // Stages stay attached after a failed compile or link, so this counts every stage the
        // constructor attached, whether or not it compiled.
        glGetProgramiv(s.id, GL_ATTACHED_SHADERS, &count);
        return count;
    }

    std::string dir;
    Shader shader;
};

// Each search restarts one character past the last hit, so overlapping matches count: "aaa" in
// "aaaa" is found at 0 and 1, giving 2.
size_t occurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST_F(ShaderFiles, GoodProgramsBuildSilently)
{
    // Any output at all, even a bare newline, fails the test: success must print nothing.
    EXPECT_EQ(build("good.vert", "good.frag"), "");
    EXPECT_NE(shader.id, 0u);
    EXPECT_EQ(linkStatus(shader), GL_TRUE);

    // Building again replaces the first program, and the three-stage build must be just as silent.
    EXPECT_EQ(build("good.vert", "good.frag", "pass.geom"), "");
    EXPECT_EQ(linkStatus(shader), GL_TRUE);
}

TEST_F(ShaderFiles, StagesAreDeletedAfterLinking)
{
    // Deleted stages detach once the program is linked and they are flagged: none remain alive.
    build("good.vert", "good.frag", "pass.geom");
    // Room for exactly the three stages built above: vertex, fragment and geometry.
    GLuint stages[3] = {};
    GLsizei count = 0;
    glGetAttachedShaders(shader.id, 3, &count, stages);
    ASSERT_EQ(count, 3);
    for (GLsizei i = 0; i < count; ++i) {
        GLint deleteStatus = GL_FALSE;
        // GL_TRUE here means glDeleteShader was already called on a stage that is still attached.
        glGetShaderiv(stages[i], GL_DELETE_STATUS, &deleteStatus);
        EXPECT_EQ(deleteStatus, GL_TRUE);
    }
}

TEST_F(ShaderFiles, MissingVertexFileEmptiesBothTexts)
{
    const std::string out = build("missing.vert", "good.frag");
    // rfind with position 0 only matches at the start, so the read error must come before any
    // compile or link message.
    EXPECT_EQ(out.rfind("ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ\n", 0), 0u) << out;
    EXPECT_EQ(occurrences(out, "FILE_NOT_SUCCESFULLY_READ"), 1u);
    // The fragment file exists but was never kept: both stages compile from empty text.
    EXPECT_EQ(occurrences(out, "ERROR::SHADER_COMPILATION_ERROR of type: VERTEX\n"), 1u) << out;
    EXPECT_EQ(occurrences(out, "ERROR::SHADER_COMPILATION_ERROR of type: FRAGMENT\n"), 1u) << out;
    EXPECT_EQ(occurrences(out, "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n"), 1u) << out;
    // One closing line per log: two compile failures and one link failure give 3.
    EXPECT_EQ(occurrences(out, closingLine), 3u) << out;
    EXPECT_NE(shader.id, 0u) << "the program object exists even when it did not link";
    EXPECT_EQ(linkStatus(shader), GL_FALSE);
}

TEST_F(ShaderFiles, MissingGeometryFileKeepsTheOtherStages)
{
    const std::string out = build("good.vert", "good.frag", "missing.geom");
    EXPECT_EQ(occurrences(out, "FILE_NOT_SUCCESFULLY_READ"), 1u) << out;
    EXPECT_EQ(occurrences(out, "of type: VERTEX"), 0u) << out;
    EXPECT_EQ(occurrences(out, "of type: FRAGMENT"), 0u) << out;
    EXPECT_EQ(occurrences(out, "ERROR::SHADER_COMPILATION_ERROR of type: GEOMETRY\n"), 1u) << out;
    EXPECT_EQ(occurrences(out, "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n"), 1u) << out;
    // The geometry stage that failed to compile is still attached beside the two good ones.
    EXPECT_EQ(attachedStages(shader), 3);
}

TEST_F(ShaderFiles, CompileErrorCarriesKindLogAndClosingLine)
{
    const std::string out = build("good.vert", "broken.frag");
    const std::string head = "ERROR::SHADER_COMPILATION_ERROR of type: FRAGMENT\n";
    // The fragment failure must be the very first thing printed; the vertex stage compiled
    // silently before it.
    ASSERT_EQ(out.rfind(head, 0), 0u) << out;
    // The driver's log sits between the header and the closing line.
    const size_t close = out.find(closingLine);
    ASSERT_NE(close, std::string::npos) << out;
    // The closing line must lie beyond the header, so some log text sits between them.
    EXPECT_GT(close, head.size()) << "the info log is missing";
    EXPECT_NE(out.find("undefinedThing"), std::string::npos) << out;
    EXPECT_EQ(occurrences(out, "of type: VERTEX"), 0u);
    EXPECT_EQ(occurrences(out, "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n"), 1u);
}

TEST_F(ShaderFiles, LinkErrorIsReportedAsProgram)
{
    const std::string out = build("good.vert", "unlinkable.frag");
    // Each stage compiles cleanly; the fault only shows when the stages are linked.
    EXPECT_EQ(occurrences(out, "COMPILATION_ERROR"), 0u) << out;
    EXPECT_EQ(out.rfind("ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n", 0), 0u) << out;
    // The closing line, then the line naming the program's files.
    const std::string filesLine = "Shader program files: " + dir + "/good.vert, " + dir + "/unlinkable.frag\n";
    // The output must end with exactly the closing line followed by the files line, which names
    // both full paths joined by ", ".
    EXPECT_EQ(out.substr(out.size() - closingLine.size() - filesLine.size()), closingLine + filesLine);
}

TEST_F(ShaderFiles, TwoStageProgramNeverHasAGeometryStage)
{
    const std::string out = build("good.vert", "broken.frag");
    EXPECT_EQ(occurrences(out, "GEOMETRY"), 0u);
    // Two attached stages even though the fragment stage failed: no third stage was ever added.
    EXPECT_EQ(attachedStages(shader), 2);
}

TEST_F(ShaderFiles, SettersReachTheCurrentProgram)
{
    build("good.vert", "good.frag");
    shader.use();
    // use makes this program current, which the setters depend on to reach its uniforms.
    EXPECT_EQ(currentInt(GL_CURRENT_PROGRAM), static_cast<GLint>(shader.id));

    // glm fills the matrix column by column with 1 to 16, so a transposed upload would read back
    // in a different order.
    const glm::mat4 m4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    shader.setMat4("model", m4);
    shader.setVec3("modelColor", glm::vec3(0.25f, 0.5f, 0.75f));
    shader.setFloat("weight", 2.5f);
    shader.setInt("flag", 7);
    shader.setVec2("offset2", 1.0f, -1.0f);
    shader.setVec4("tint", glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    shader.setMat2("m2", glm::mat2(1, 2, 3, 4));
    shader.setMat3("m3", glm::mat3(1, 2, 3, 4, 5, 6, 7, 8, 9));

    // glGetUniformfv writes the uniform's full size, so count must match its components: 16 for
    // mat4, 9 for mat3, 1 for float.
    auto floats = [&](const char* name, int count) {
        std::vector<float> values(count);
        glGetUniformfv(shader.id, glGetUniformLocation(shader.id, name), values.data());
        return values;
    };
    EXPECT_EQ(floats("model", 16), std::vector<float>(glm::value_ptr(m4), glm::value_ptr(m4) + 16))
        << "matrices go up column-major, untransposed";
    EXPECT_EQ(floats("modelColor", 3), (std::vector<float>{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(floats("weight", 1), (std::vector<float>{2.5f}));
    EXPECT_EQ(floats("offset2", 2), (std::vector<float>{1.0f, -1.0f}));
    EXPECT_EQ(floats("tint", 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(floats("m2", 4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(floats("m3", 9), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    GLint flag = 0;
    glGetUniformiv(shader.id, glGetUniformLocation(shader.id, "flag"), &flag);
    EXPECT_EQ(flag, 7);

    // setBool writes through the same int uniform; true must read back as 1.
    shader.setBool("flag", true);
    glGetUniformiv(shader.id, glGetUniformLocation(shader.id, "flag"), &flag);
    EXPECT_EQ(flag, 1);
}

TEST_F(ShaderFiles, UnknownUniformIsIgnoredSilently)
{
    build("good.vert", "good.frag");
    shader.use();
    // Drains errors left by earlier calls, so the check below sees only errors from the two
    // setters.
    while (glGetError() != GL_NO_ERROR) {}
    ::testing::internal::CaptureStdout();
    shader.setFloat("noSuchUniform", 1.0f);
    shader.setMat4("noSuchMatrix", glm::mat4(1.0f));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // A name not in the program gives location -1, and GL ignores uniform writes to -1 without
    // raising an error.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
