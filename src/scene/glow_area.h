// Where on the screen the night's bright image can hold anything: the sun, the moon and the
// hearts and diamonds still there, the only things that burn bright enough to glow.
#pragma once

#include <glm/glm.hpp>

// A rectangle of window pixels, from its bottom-left corner, as glScissor takes it.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The pixels of a width x height screen, seen through viewProjection from eye, that the glowing
// things not hidden by the sea cover, grown by margin pixels on every side and kept on the screen. Reads the matrices the
// glowing objects were last drawn with. A thing reaching from behind the eye to in front of it
// gives the whole screen.
PixelRect glowingArea(const glm::mat4& viewProjection, const glm::vec3& eye, glm::ivec2 screen, int margin);
