#version 330 core
// Cube-map depth pass: each face stores the distance to the light divided by far_plane, so
// the lit pass compares distances directly, whichever face it reads.
in vec4 FragPos;

uniform vec3 lightPos;
uniform float far_plane;

void main()
{
    gl_FragDepth = length(FragPos.xyz - lightPos) / far_plane;
}
