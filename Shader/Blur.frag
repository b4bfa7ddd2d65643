#version 330 core
// One pass of the blur of the bright image: a share of the pixel itself and the rest split
// between two filtered lookups on opposite sides of it, each a bilinear blend of four texels.
// Pass by pass the lookups stride further and turn (the steps are in the game's render passes),
// so ten passes give a round glow some fifty pixels in reach, falling smoothly from its centre.
out vec4 FragColor;

in vec2 AheadCoords;
in vec2 BehindCoords;

uniform sampler2D image;
uniform float centre;  // the pixel's own share; the side lookups share the rest

void main()
{
    vec3 result = (0.5 - 0.5 * centre) * (texture(image, AheadCoords).rgb + texture(image, BehindCoords).rgb);
    // Most passes have no centre share; those skip its lookup (the same for every pixel of a pass).
    if (centre > 0.0)
        result += centre * texelFetch(image, ivec2(gl_FragCoord.xy), 0).rgb;
    FragColor = vec4(result, 1.0);
}
