#version 330 core
// Cube-map depth pass: positions go to world space; the geometry stage projects them per face.
layout (location = 0) in vec3 aPos;

uniform mat4 model;

void main()
{
    gl_Position = model * vec4(aPos, 1.0);
}
