// Text that reads on any background: the letters ringed by a contrasting outline.
#pragma once

#include <glm/glm.hpp>
#include <string>

// The outline colour for text of this colour: light around dark text, dark around light text.
glm::vec3 outlineColorFor(const glm::vec3& color);
// Draws text as renderText does, over a ring three glyph texels wide (1.5 pixels at scale 0.5).
void renderOutlinedText(const std::string& text, float x, float y, float scale, const glm::vec3& color);
// Width in pixels of text drawn at scale, as the pen advances.
float textWidth(const std::string& text, float scale);
