#version 330 core
// Day lit pass (cube-map shadows): world position and normal, the ray from the light, and the
// mesh colour in linear light.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
layout (location = 2) in vec2 aTexCoords;

out VS_OUT {
    vec3 FragPos;
    vec3 Normal;
    vec2 TexCoords;
    vec3 FromLight;
    flat vec3 Albedo;
} vs_out;

uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;
uniform vec3 modelColor;
uniform vec3 lightPos;

const float gamma = 2.2;

void main()
{
    vec4 worldPos = model * vec4(aPos, 1.0);
    vs_out.FragPos = worldPos.xyz;
    // Uniform scale only: the model's 3x3 part carries normals once renormalised.
    vs_out.Normal = mat3(model) * aNormal;
    vs_out.TexCoords = aTexCoords;
    // The ray from the light, for the shadow lookup; it is linear over a triangle, so the pixels
    // take it interpolated.
    vs_out.FromLight = worldPos.xyz - lightPos;
    // Mesh colours are display colours: decoded once per vertex rather than per pixel.
    vs_out.Albedo = pow(modelColor, vec3(gamma));
    gl_Position = projection * view * worldPos;
}
