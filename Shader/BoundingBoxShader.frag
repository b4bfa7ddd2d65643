#version 330 core
// Box outlines in one flat colour. At night the boxes land in the HDR target, whose second
// output stays at the night's clear colour, as the sky leaves it, so the outlines do not bloom.
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

const vec3 outlineColour = vec3(0.2, 1.0, 0.3);

void main()
{
    FragColor = vec4(outlineColour, 1.0);
    BrightColor = vec4(0.0, 0.0, 0.1, 1.0);
}
