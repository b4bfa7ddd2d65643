#version 330 core
// Flat shapes over the scene (guide rings on the ground, arrow, icons, panels): a position and
// a per-vertex opacity, so a ring can fade out at its edges.
layout (location = 0) in vec3 aPos;
layout (location = 1) in float aOpacity;

uniform mat4 transform;

out float opacity;

void main()
{
    opacity = aOpacity;
    gl_Position = transform * vec4(aPos, 1.0);
}
