#version 330 core
// Cube-map depth pass: every triangle goes to each of the six faces it can touch, projected
// by that face's light matrix.
layout (triangles) in;
layout (triangle_strip, max_vertices = 18) out;

uniform mat4 shadowMatrices[6];
uniform mat4 model;

// The sun and moon circle some 42 units out and can pass right by the light: they belong to
// the sky and cast no shadow on the planet. Everything standing on the planet is within 20 units.
const float skyDistance = 30.0;

out vec4 FragPos;

void main()
{
    if (length(model[3].xyz) > skyDistance)
        return;
    for (int face = 0; face < 6; ++face) {
        vec4 clip0 = shadowMatrices[face] * gl_in[0].gl_Position;
        vec4 clip1 = shadowMatrices[face] * gl_in[1].gl_Position;
        vec4 clip2 = shadowMatrices[face] * gl_in[2].gl_Position;
        // A triangle wholly beyond one side of this face's frustum cannot reach the face.
        bvec3 outside = bvec3(
            all(greaterThan(vec3(clip0.x, clip1.x, clip2.x), vec3(clip0.w, clip1.w, clip2.w))) ||
            all(lessThan(vec3(clip0.x, clip1.x, clip2.x), -vec3(clip0.w, clip1.w, clip2.w))),
            all(greaterThan(vec3(clip0.y, clip1.y, clip2.y), vec3(clip0.w, clip1.w, clip2.w))) ||
            all(lessThan(vec3(clip0.y, clip1.y, clip2.y), -vec3(clip0.w, clip1.w, clip2.w))),
            all(lessThan(vec3(clip0.w, clip1.w, clip2.w), vec3(0.0))));
        if (any(outside))
            continue;
        gl_Layer = face;
        FragPos = gl_in[0].gl_Position;
        gl_Position = clip0;
        EmitVertex();
        FragPos = gl_in[1].gl_Position;
        gl_Position = clip1;
        EmitVertex();
        FragPos = gl_in[2].gl_Position;
        gl_Position = clip2;
        EmitVertex();
        EndPrimitive();
    }
}
