#version 330 core
// One pass of the separable Gaussian blur of the bright image, along x or y. The five-tap
// binomial kernel 1 4 6 4 1 / 16 is read with three filtered fetches: each outer pair of texels
// comes from one lookup placed between them, so that bilinear filtering weighs them 4 : 1.
// Five passes each way give a binomial kernel of order 20, a smooth Gaussian.
out vec4 FragColor;

in vec2 TexCoords;

uniform sampler2D image;
uniform int horizontal;  // 1: along x, 0: along y

const float centreWeight = 6.0 / 16.0;
const float pairWeight = 5.0 / 16.0;   // taps 1 and 2 together
const float pairOffset = 1.2;          // (1 * 4 + 2 * 1) / (4 + 1) texels

void main()
{
    // The direction is chosen arithmetically: a branch on the uniform would run both ways.
    float alongX = float(horizontal);
    vec2 offset = vec2(alongX, 1.0 - alongX) * pairOffset / vec2(textureSize(image, 0));
    vec3 result = texture(image, TexCoords).rgb * centreWeight
                + (texture(image, TexCoords + offset).rgb + texture(image, TexCoords - offset).rgb) * pairWeight;
    FragColor = vec4(result, 1.0);
}
