#version 330 core
// One pass of the separable blur of the bright image, along x or y: a five-texel box read with
// three filtered fetches, the centre texel and one lookup halfway between texels 1 and 2 on each
// side, where bilinear filtering weighs the two equally. Five such passes along each axis
// convolve to a smooth bell as wide as a Gaussian of sigma 3.2 texels, with no ripples.
out vec4 FragColor;

in vec2 TexCoords;

uniform sampler2D image;
uniform int horizontal;  // 1: along x, 0: along y

const float tapWeight = 1.0 / 5.0;
const float pairOffset = 1.5;  // texels: halfway between the first and second neighbour

void main()
{
    // The direction is chosen arithmetically: a branch on the uniform would run both ways.
    float alongX = float(horizontal);
    vec2 offset = vec2(alongX, 1.0 - alongX) * pairOffset / vec2(textureSize(image, 0));
    vec3 result = texture(image, TexCoords).rgb * tapWeight
                + (texture(image, TexCoords + offset).rgb + texture(image, TexCoords - offset).rgb)
                      * (2.0 * tapWeight);
    FragColor = vec4(result, 1.0);
}
