#version 330 core
// Heads-up text: the glyph's red channel is its coverage, drawn in one colour.
in vec2 TexCoords;
out vec4 color;

uniform sampler2D text;
uniform vec3 textColor;

void main()
{
    color = vec4(textColor, texture(text, TexCoords).r);
}
