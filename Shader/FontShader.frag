#version 330 core
// Heads-up text: the glyph's red channel is its coverage, drawn in one colour.
in vec2 TexCoords;
out vec4 color;

uniform sampler2D text;
uniform vec3 textColor;

void main()
{
    float coverage = texture(text, TexCoords).r;
    // Empty texels leave the picture (and the depth) alone, so the letters keep their shape
    // with blending off (F9) and a glyph's box never cuts into its neighbour's.
    if (coverage == 0.0)
        discard;
    color = vec4(textColor, coverage);
}
