#version 330 core
// Shapes lying on the planet (the guide's rings and arrow): a flat shape in a ground frame
// (x to its side, z ahead, y unused), bent onto the sphere of the given radius so it follows
// the curve of the ground instead of standing off it like a flat plate.
layout (location = 0) in vec3 aPos;
layout (location = 1) in float aOpacity;

uniform mat4 frame;           // side, up, ahead and the shape's centre, world space
uniform mat4 viewProjection;
uniform float radius;         // distance of the shape from the planet's centre

out float opacity;
out vec3 worldPos;

void main()
{
    opacity = aOpacity;
    worldPos = normalize((frame * vec4(aPos.x, 0.0, aPos.z, 1.0)).xyz) * radius;
    gl_Position = viewProjection * vec4(worldPos, 1.0);
}
