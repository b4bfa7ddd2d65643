#version 330 core
// Day lit pass (cube-map shadows): world position and normal of every vertex.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
layout (location = 2) in vec2 aTexCoords;

out VS_OUT {
    vec3 FragPos;
    vec3 Normal;
    vec2 TexCoords;
} vs_out;

uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;

void main()
{
    vec4 worldPos = model * vec4(aPos, 1.0);
    vs_out.FragPos = worldPos.xyz;
    // Uniform scale only: the model's 3x3 part carries normals once renormalised.
    vs_out.Normal = mat3(model) * aNormal;
    vs_out.TexCoords = aTexCoords;
    gl_Position = projection * view * worldPos;
}
