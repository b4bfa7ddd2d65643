#version 330 core
// The showcase's flat pictures over the finished frame: the render-target inset and the lights'
// markers. Corners come in window pixels, with a colour (the markers) and a place in the picture
// (the inset).
layout (location = 0) in vec2 aPixel;
layout (location = 1) in vec3 aColour;
layout (location = 2) in vec2 aPlace;

uniform vec2 windowSize;

out vec3 colour;
out vec2 place;

void main()
{
    colour = aColour;
    place = aPlace;
    gl_Position = vec4(aPixel / windowSize * 2.0 - 1.0, 0.0, 1.0);
}
