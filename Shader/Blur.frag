#version 330 core
// One pass of the blur of the bright image: half the pixel itself and a quarter of each of two
// filtered lookups on opposite sides of it, each a bilinear blend of four texels. Keeping half
// of the pixel leaves no hole in the middle however far apart the lookups step, so they step far
// (1.5 to 20.5 texels along the pass, 0.5 to 7.5 across it) and ten passes give a round glow
// some forty pixels in radius, falling smoothly from its centre.
out vec4 FragColor;

in vec2 AheadCoords;
in vec2 BehindCoords;

uniform sampler2D image;

void main()
{
    // The pixel itself is read as one texel, without filtering.
    vec3 centre = texelFetch(image, ivec2(gl_FragCoord.xy), 0).rgb;
    vec3 result = 0.5 * centre + 0.25 * (texture(image, AheadCoords).rgb + texture(image, BehindCoords).rgb);
    FragColor = vec4(result, 1.0);
}
