#version 330 core
// One colour, faded by the shape's own opacity.
in float opacity;
out vec4 FragColor;

uniform vec4 color;

void main()
{
    FragColor = vec4(color.rgb, color.a * opacity);
}
