#version 330 core
// One pass of the blur of the bright image: the mean of two filtered lookups on opposite sides
// of the pixel, each a bilinear blend of four texels. Five passes along x and five along y
// convolve to a round, smooth bell like a Gaussian of sigma 3.9 texels, with no ripples, at two
// fetches a pixel.
out vec4 FragColor;

in vec2 AheadCoords;
in vec2 BehindCoords;

uniform sampler2D image;

void main()
{
    vec3 result = 0.5 * (texture(image, AheadCoords).rgb + texture(image, BehindCoords).rgb);
    FragColor = vec4(result, 1.0);
}
