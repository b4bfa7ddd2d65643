// Screen-space text: the font's glyphs rasterised once into one atlas texture, with a ring around
// each letter for outlined text; a string, or every string of a batch, is one draw call.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "assets/shader.h"

// One rasterised glyph; an all-zero Character stands for a code without a glyph.
struct Character {
    GLuint textureId = 0;
    glm::ivec2 size{0};     // bitmap width and rows, pixels
    glm::ivec2 bearing{0};  // from the pen on the baseline to the bitmap's left edge and top row
    unsigned int advance = 0;  // pen advance in 1/64 pixel
    glm::ivec2 atlasCorner{0};  // texel of the atlas where the bitmap's top-left lies
};

class TextRenderer {
public:
    // Builds the font program, the projection for a width x height screen, the glyphs, the quad.
    void init(float width, float height);
    // The same with the glyphs taken from another TrueType file.
    void init(float width, float height, const std::string& fontPath);
    // Draws text with the left end of its baseline at (x, y) pixels from the bottom-left.
    void renderText(std::string text, float x, float y, float scale, glm::vec3 color);
    // The same, every letter ringed in outlineColor, the ring drawn in the same pass.
    void renderOutlinedText(const std::string& text, float x, float y, float scale, glm::vec3 color,
                            glm::vec3 outlineColor);
    // Between these two, text is gathered and then drawn in one call from one buffer upload; it
    // lands over whatever else is drawn in between. Batches nest: the outermost end draws, so a
    // frame can gather all its text, its parts' own batches included.
    void beginBatch();
    void endBatch();
    // Forgets the text gathered so far in the open batch, as a clear of the screen wipes it.
    void discardBatch();

    std::map<char, Character> characters;
    GLuint vao = 0;
    GLuint vbo = 0;
    Shader shader;
    glm::mat4 projection{1.0f};
    GLuint atlas = 0;         // every glyph: coverage in red, the outlined glyph's coverage in green
    glm::ivec2 atlasSize{0};  // texels

private:
    void appendText(const std::string& text, float x, float y, float scale, glm::vec3 color, glm::vec3 outlineColor,
                    bool outlined);
    void flush();

    std::vector<float> corners_;  // x, y, s, t of every vertex gathered, as attribute 0 reads them
    std::vector<float> styles_;   // per vertex: atlas rectangle, colour and ring, outline colour
    int batchDepth_ = 0;  // batches open; text is drawn when the outermost one ends
};

extern TextRenderer textRenderer;  // the game's one renderer, initialised for the screen's size
