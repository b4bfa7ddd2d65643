// Where on the screen the night's bright image can hold anything: the sun, the moon, the hearts
// and diamonds still there and a collect burst's copies, the only things that burn bright enough
// to glow.
#pragma once

#include <vector>

#include <glm/glm.hpp>

// A rectangle of window pixels, from its bottom-left corner, as glScissor takes it.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The glowing things not hidden by the sea cover, as boxes of screen pixels.
struct GlowingThings {
    struct Box {
        glm::vec2 low;
        glm::vec2 high;
    };
    std::vector<Box> boxes;
    bool whole = false;  // a thing reaches from behind the eye to in front of it
    glm::ivec2 screen{0};

    // The pixels their glow can reach when it spreads margin.x pixels sideways and margin.y up
    // and down, kept on the screen; the whole screen when one of them reaches past the eye.
    PixelRect area(glm::ivec2 margin) const;
};

// The glowing things of a width x height screen, seen through viewProjection from eye. Reads the
// matrices the glowing objects were last drawn with.
GlowingThings findGlowingThings(const glm::mat4& viewProjection, const glm::vec3& eye, glm::ivec2 screen);
