// F12's read-back: the window's back buffer as the file gets it, rows from the top, the
// pipeline's bindings left as they were.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <vector>

#include "frame_pixels.h"
#include "gl_env.h"
#include "showcase/screenshot.h"

namespace {

void fill(int x, int y, int width, int height, float r, float g, float b)
{
    glScissor(x, y, width, height);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

TEST(ScreenshotReadBack, TheFinishedFrameTopRowFirstAndTheBindingsKept)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
    fill(0, 0, 1200, 800, 0.0f, 0.0f, 0.1f);   // the game's clear colour
    fill(0, 700, 200, 100, 1.0f, 0.0f, 0.0f);  // red at the top left (OpenGL's y grows upwards)
    fill(1000, 0, 200, 100, 0.0f, 1.0f, 0.0f); // green at the bottom right
    glDisable(GL_SCISSOR_TEST);
    const Image window = readWindow();

    GLuint other = 0;
    glGenFramebuffers(1, &other);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, other);
    const GLint packAlignment = currentInt(GL_PACK_ALIGNMENT);
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    const std::vector<unsigned char> shot = topDownRgb(readFinishedFrame(1200, 800));
    EXPECT_EQ(currentInt(GL_READ_FRAMEBUFFER_BINDING), static_cast<GLint>(other));
    EXPECT_EQ(currentInt(GL_DRAW_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(currentInt(GL_PACK_ALIGNMENT), 8);
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &other);

    ASSERT_EQ(shot.size(), 1200u * 800u * 3u);
    const auto pixel = [&](int x, int yFromTop) {
        const unsigned char* p = &shot[(static_cast<size_t>(yFromTop) * 1200 + x) * 3];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    EXPECT_EQ(pixel(50, 50), glm::ivec3(255, 0, 0)) << "the top left is not red: rows not from the top";
    EXPECT_EQ(pixel(1150, 750), glm::ivec3(0, 255, 0));
    EXPECT_EQ(pixel(600, 400), glm::ivec3(0, 0, 26));
    // Every pixel as the window holds it.
    int differing = 0;
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 1200; ++x)
            differing += pixel(x, 799 - y) != window.at(x, y);
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
