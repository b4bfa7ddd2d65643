#version 330 core
// Full-screen quad of the blur passes. The two lookups of a pass sit either side of each pixel;
// their coordinates are found here, at the quad's corners, and interpolated, rather than worked
// out again for each of the million pixels.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec2 aTexCoords;

out vec2 AheadCoords;
out vec2 BehindCoords;

uniform sampler2D image;
uniform int horizontal;  // 1: the pass along x, 0: the pass along y

// Texels from the pixel to the first lookup of a pass along x: halfway between texels 1 and 2
// along x and halfway to the next row. The widest pair whose ten passes still fall off smoothly
// from the centre, without rings: a bell of sigma 3.9 texels at two fetches a pixel. The pass
// along y uses the same pair turned a quarter turn, so the slant of one cancels the other's.
const vec2 alongX = vec2(1.5, 0.5);
const vec2 alongY = vec2(-0.5, 1.5);

void main()
{
    vec2 offset = mix(alongY, alongX, float(horizontal)) / vec2(textureSize(image, 0));
    AheadCoords = aTexCoords + offset;
    BehindCoords = aTexCoords - offset;
    gl_Position = vec4(aPos, 1.0);
}
