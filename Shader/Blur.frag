#version 330 core
// One pass of the separable blur of the bright image, along x or y: a five-texel box read with
// three filtered fetches, the centre texel and one lookup halfway between texels 1 and 2 on each
// side, where bilinear filtering weighs the two equally. Five such passes along each axis
// convolve to a smooth bell as wide as a Gaussian of sigma 3.2 texels, with no ripples.
out vec4 FragColor;

in vec2 TexCoords;
in vec2 AheadCoords;
in vec2 BehindCoords;

uniform sampler2D image;

const float tapWeight = 1.0 / 5.0;

void main()
{
    vec3 result = texture(image, TexCoords).rgb * tapWeight
                + (texture(image, AheadCoords).rgb + texture(image, BehindCoords).rgb) * (2.0 * tapWeight);
    FragColor = vec4(result, 1.0);
}
