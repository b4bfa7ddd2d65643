#version 330 core
// Cube-map depth pass: every triangle goes to each of the six faces it can touch, projected
// by that face's light matrix.
layout (triangles) in;
layout (triangle_strip, max_vertices = 18) out;

uniform mat4 shadowMatrices[6];
uniform vec3 lightPos;
uniform mat4 model;

// The sun and moon circle some 42 units out and can pass right by the light: they belong to
// the sky and cast no shadow on the planet. Everything standing on the planet is within 20 units.
const float skyDistance = 30.0;

out vec4 FragPos;

// Face f of the cube (+X, -X, +Y, -Y, +Z, -Z) sees the directions d with side * d[axis] at
// least |d| on the two other axes: four planes through the light. A triangle whose three corners
// all lie beyond one of them cannot reach the face.
bool faceMissed(int face, vec3 d0, vec3 d1, vec3 d2)
{
    int axis = face / 2;
    float side = face % 2 == 0 ? 1.0 : -1.0;
    vec3 major = side * vec3(d0[axis], d1[axis], d2[axis]);
    int other1 = (axis + 1) % 3;
    int other2 = (axis + 2) % 3;
    vec3 minor1 = vec3(d0[other1], d1[other1], d2[other1]);
    vec3 minor2 = vec3(d0[other2], d1[other2], d2[other2]);
    return all(lessThan(major, minor1)) || all(lessThan(major, -minor1)) ||
           all(lessThan(major, minor2)) || all(lessThan(major, -minor2));
}

void main()
{
    if (length(model[3].xyz) > skyDistance)
        return;
    vec3 d0 = gl_in[0].gl_Position.xyz - lightPos;
    vec3 d1 = gl_in[1].gl_Position.xyz - lightPos;
    vec3 d2 = gl_in[2].gl_Position.xyz - lightPos;
    for (int face = 0; face < 6; ++face) {
        if (faceMissed(face, d0, d1, d2))
            continue;
        gl_Layer = face;
        for (int i = 0; i < 3; ++i) {
            FragPos = gl_in[i].gl_Position;
            gl_Position = shadowMatrices[face] * FragPos;
            EmitVertex();
        }
        EndPrimitive();
    }
}
