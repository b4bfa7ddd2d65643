// Screen-space text: one texture per glyph of the font, one quad per character.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "assets/shader.h"

// One rasterised glyph; an all-zero Character stands for a code without a glyph.
struct Character {
    GLuint textureId = 0;
    glm::ivec2 size{0};     // bitmap width and rows, pixels
    glm::ivec2 bearing{0};  // from the pen on the baseline to the bitmap's left edge and top row
    unsigned int advance = 0;  // pen advance in 1/64 pixel
};

class TextRenderer {
public:
    // Builds the font program, the projection for a width x height screen, the glyphs, the quad.
    void init(float width, float height);
    // The same with the glyphs taken from another TrueType file.
    void init(float width, float height, const std::string& fontPath);
    // Draws text with the left end of its baseline at (x, y) pixels from the bottom-left.
    void renderText(std::string text, float x, float y, float scale, glm::vec3 color);

    std::map<char, Character> characters;
    GLuint vao = 0;
    GLuint vbo = 0;
    Shader shader;
    glm::mat4 projection{1.0f};
};

extern TextRenderer textRenderer;  // the game's one renderer, initialised for 1200 x 800
