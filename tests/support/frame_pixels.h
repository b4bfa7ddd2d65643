// Pictures read back from the hidden window, and the pipeline state the game draws its frame with.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>
#include <functional>
#include <string>
#include <vector>

// An RGB picture with the origin at the bottom-left corner, as OpenGL numbers its rows.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    glm::ivec3 at(int x, int y) const;
    bool operator==(const Image& other) const;
};

// A pixel rectangle [x0, x1) x [y0, y1), y counted from the bottom.
struct PixelBox {
    int x0, y0, x1, y1;
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

using PixelTest = std::function<bool(glm::ivec3)>;

// The colour buffer of the window's framebuffer (1200 x 800).
Image readWindow();
// Writes a binary PPM; tests save what they saw when a check fails.
void saveImage(const Image& image, const std::string& path);
int countPixels(const Image& image, const PixelBox& box, const PixelTest& test);
// Pixels outside every box for which test fails.
int countStrayPixels(const Image& image, const std::vector<PixelBox>& boxes, const PixelTest& test);
// A pixel within tolerance of colour in every channel (0..255).
PixelTest near(glm::ivec3 colour, int tolerance = 40);

// Switches on what the game's start-up and frame switch on (depth test with GL_LESS, back-face
// culling, polygon offset, alpha blending) and puts the previous state back when it goes.
class GamePipelineState {
public:
    GamePipelineState();
    ~GamePipelineState();
    GamePipelineState(const GamePipelineState&) = delete;
    GamePipelineState& operator=(const GamePipelineState&) = delete;

private:
    GLboolean depthTest, cullFace, polygonOffset, blend;
    GLint depthFunc, blendSource, blendDestination;
    GLfloat offsetFactor, offsetUnits;
    GLfloat clearColour[4];
};
