#version 330 core
// Full-screen quad of the blur passes. The three lookups of a pass lie along x or y from each
// pixel; their coordinates are found here, at the quad's four corners, and interpolated, rather
// than worked out again for each of the million pixels.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec2 aTexCoords;

out vec2 TexCoords;
out vec2 AheadCoords;
out vec2 BehindCoords;

uniform sampler2D image;
uniform int horizontal;  // 1: along x, 0: along y

const float pairOffset = 1.5;  // texels: halfway between the first and second neighbour

void main()
{
    float alongX = float(horizontal);
    vec2 offset = vec2(alongX, 1.0 - alongX) * pairOffset / vec2(textureSize(image, 0));
    TexCoords = aTexCoords;
    AheadCoords = aTexCoords + offset;
    BehindCoords = aTexCoords - offset;
    gl_Position = vec4(aPos, 1.0);
}
