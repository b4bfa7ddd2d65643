#version 330 core
// One pass of the blur of the bright image: the mean of two filtered lookups on opposite sides
// of the pixel, each a bilinear blend of four texels. The lookups step further apart pass by
// pass (1.5 to 7.5 texels along the pass, 0.5 to 4.5 across it), so each pass spreads what the
// ones before have already smoothed: ten passes give a round glow some 30 pixels in radius,
// falling smoothly from its centre, at two fetches a pixel.
out vec4 FragColor;

in vec2 AheadCoords;
in vec2 BehindCoords;

uniform sampler2D image;

void main()
{
    vec3 result = 0.5 * (texture(image, AheadCoords).rgb + texture(image, BehindCoords).rgb);
    FragColor = vec4(result, 1.0);
}
