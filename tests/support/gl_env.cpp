// The OpenGL test process: one hidden 1200 x 800 window and context shared by every test.
#include "gl_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "state/app.h"

namespace {

// Many create/destroy cycles of the window system under one X server start failing, so the
// whole process shares one hidden window, made before the first test.
class HiddenWindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(glfwInit()) << "no display: run the OpenGL tests under Xvfb";
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(1200, 800, "Velmora tests", nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        glfwMakeContextCurrent(window);
        glewExperimental = GL_TRUE;
        ASSERT_EQ(glewInit(), GLEW_OK);
        glViewport(0, 0, 1200, 800);
    }

    void TearDown() override
    {
        glfwDestroyWindow(window);
        window = nullptr;
        glfwTerminate();
    }
};

} // namespace

void writeFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string scratchDirectory(const std::string& name)
{
    auto dir = std::filesystem::temp_directory_path() /
               ("velmora-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

GLint currentInt(GLenum parameter)
{
    GLint value = 0;
    glGetIntegerv(parameter, &value);
    return value;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new HiddenWindowEnvironment);
    return RUN_ALL_TESTS();
}
