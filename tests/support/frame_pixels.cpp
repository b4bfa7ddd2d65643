// Pictures read back from the hidden window, and the pipeline state the game draws its frame with.
#include "frame_pixels.h"

#include <fstream>

#include "gl_env.h"

namespace {

// The size the shared hidden window is created with in gl_env.cpp; readWindow reads exactly this
// rectangle and GamePipelineState sets its viewport to it, so a change here must match the window.
constexpr int windowWidth = 1200;   // pixels, the hidden test window
constexpr int windowHeight = 800;   // pixels

} // namespace

glm::ivec3 Image::at(int x, int y) const
{
    // Pixels are packed three bytes each with no row padding, bottom row first; in a 1200-wide
    // image, pixel (2, 1) starts at byte (1 * 1200 + 2) * 3 = 3606. x and y must lie inside the
    // image, as nothing here checks them.
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool Image::operator==(const Image& other) const
{
    // Equal only when both sizes and every byte match, with no tolerance.
    return width == other.width && height == other.height && rgb == other.rgb;
}

Image readWindow()
{
    Image image;
    image.width = windowWidth;
    image.height = windowHeight;
    // 1200 * 800 * 3 = 2,880,000 bytes, multiplied in size_t.
    image.rgb.resize(static_cast<size_t>(windowWidth) * windowHeight * 3);
    // Reads the window's own framebuffer even if a test left an offscreen target bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows come back with no padding, matching the index that at() computes for any width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    return image;
}

void saveImage(const Image& image, const std::string& path)
{
    std::ofstream file(path, std::ios::binary);
    // Binary PPM header: the magic, the size and the largest channel value, then raw RGB bytes, so
    // the loop below writes the bottom-up rows in reverse.
    file << "P6\n" << image.width << " " << image.height << "\n255\n";
    // PPM rows run top to bottom.
    for (int y = image.height - 1; y >= 0; --y)
        file.write(reinterpret_cast<const char*>(&image.rgb[static_cast<size_t>(y) * image.width * 3]),
                   image.width * 3);
}

int countPixels(const Image& image, const PixelBox& box, const PixelTest& test)
{
    int count = 0;
    // The box is half-open, so an empty box (x0 == x1) counts 0.
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (test(image.at(x, y)))
                ++count;
    return count;
}

int countStrayPixels(const Image& image, const std::vector<PixelBox>& boxes, const PixelTest& test)
{
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // A pixel inside any box is skipped; with no boxes, every pixel of the image is
            // tested.
            bool inBox = false;
            for (const PixelBox& box : boxes)
                inBox = inBox || box.contains(x, y);
            if (!inBox && !test(image.at(x, y)))
                ++count;
        }
    return count;
}

PixelTest near(glm::ivec3 colour, int tolerance)
{
    return [colour, tolerance](glm::ivec3 pixel) {
        // Per-channel distance; for colour (20, 30, 60) and tolerance 40, pixel (55, 30, 100)
        // differs by (35, 0, 40) and passes, while (61, 30, 60) fails on red.
        const glm::ivec3 d = glm::abs(pixel - colour);
        return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
    };
}

// Every setting it changes, and the clear colour, is read before any is changed, so the destructor
// can write all of them back.
GamePipelineState::GamePipelineState()
    : depthTest(glIsEnabled(GL_DEPTH_TEST)), cullFace(glIsEnabled(GL_CULL_FACE)),
      polygonOffset(glIsEnabled(GL_POLYGON_OFFSET_FILL)), blend(glIsEnabled(GL_BLEND)),
      depthFunc(currentInt(GL_DEPTH_FUNC)), blendSource(currentInt(GL_BLEND_SRC_RGB)),
      blendDestination(currentInt(GL_BLEND_DST_RGB)), offsetFactor(0.0f), offsetUnits(0.0f),
      clearColour{}
{
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &offsetFactor);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &offsetUnits);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Factor 6 and units 0: the offset grows only with a polygon's depth slope.
    glPolygonOffset(6.0f, 0.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
}

GamePipelineState::~GamePipelineState()
{
    auto setEnabled = [](GLenum capability, GLboolean on) {
        if (on)
            glEnable(capability);
        else
            glDisable(capability);
    };
    setEnabled(GL_DEPTH_TEST, depthTest);
    setEnabled(GL_CULL_FACE, cullFace);
    setEnabled(GL_POLYGON_OFFSET_FILL, polygonOffset);
    setEnabled(GL_BLEND, blend);
    // Enums were read as GLint through currentInt and are cast back here.
    glDepthFunc(static_cast<GLenum>(depthFunc));
    glBlendFunc(static_cast<GLenum>(blendSource), static_cast<GLenum>(blendDestination));
    glPolygonOffset(offsetFactor, offsetUnits);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
}
