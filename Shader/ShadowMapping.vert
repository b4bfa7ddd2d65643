#version 330 core
// Day lit pass (directional shadows) and the crate: world position and normal, position and
// normal in the shadow light's clip space, and the mesh colour in linear light.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
layout (location = 2) in vec2 aTexCoords;

out VS_OUT {
    vec3 FragPos;
    vec3 Normal;
    vec2 TexCoords;
    vec4 FragPosLightSpace;
    vec3 NormalLightSpace;
    flat vec3 Albedo;
} vs_out;

uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;
uniform mat4 lightSpaceMatrix;
uniform vec3 modelColor;

const float gamma = 2.2;

void main()
{
    vec4 worldPos = model * vec4(aPos, 1.0);
    vs_out.FragPos = worldPos.xyz;
    // Every object is scaled uniformly, so the model's own 3x3 part carries normals
    // correctly once they are renormalised per fragment.
    vs_out.Normal = mat3(model) * aNormal;
    vs_out.TexCoords = aTexCoords;
    vs_out.FragPosLightSpace = lightSpaceMatrix * worldPos;
    // The unit normal as the light's box sees it, so the shadow lookup can step off the surface
    // along it without a matrix product per pixel.
    vs_out.NormalLightSpace = mat3(lightSpaceMatrix) * normalize(vs_out.Normal);
    // Mesh colours are display colours: decoded once per vertex rather than per pixel.
    vs_out.Albedo = pow(modelColor, vec3(gamma));
    gl_Position = projection * view * worldPos;
}
