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
uniform vec2 spread;     // texels from the pixel to each lookup, along the pass and across it

void main()
{
    // Each lookup lies between texels both ways, so it blends four; the pass along y takes the
    // same pair turned a quarter turn, so the two passes' slants together spread the glow evenly.
    vec2 alongX = spread;
    vec2 alongY = vec2(-spread.y, spread.x);
    vec2 offset = mix(alongY, alongX, float(horizontal)) / vec2(textureSize(image, 0));
    AheadCoords = aTexCoords + offset;
    BehindCoords = aTexCoords - offset;
    gl_Position = vec4(aPos, 1.0);
}
