#version 330 core
// Day lit pass (directional shadows) and the crate: world position and normal, where the point
// lies in the shadow map, and the mesh colour in linear light.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
layout (location = 2) in vec2 aTexCoords;

out VS_OUT {
    vec3 FragPos;
    vec3 Normal;
    vec2 TexCoords;
    vec3 ShadowCoords;
    flat vec3 Albedo;
} vs_out;

uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;
uniform mat4 lightSpaceMatrix;
uniform vec3 lightPos;
uniform vec3 modelColor;

const float gamma = 2.2;
// The light's box is 20 units wide on 1024 texels and 29 units deep.
const float texelWorld = 20.0 / 1024.0;
const float boxDepth = 29.0;

void main()
{
    vec4 worldPos = model * vec4(aPos, 1.0);
    vs_out.FragPos = worldPos.xyz;
    // Every object is scaled uniformly, so the model's own 3x3 part carries normals
    // correctly once they are renormalised.
    vs_out.Normal = mat3(model) * aNormal;
    vs_out.TexCoords = aTexCoords;

    // The receiver steps off its surface along the normal, further at grazing light, which keeps
    // lit faces free of acne without lifting shadows off their casters (no light under the
    // feet); a small depth bias growing with the slope covers the filter's reach. The meshes are
    // flat-shaded, so a triangle's three corners agree and the pixels take this interpolated.
    vec3 normal = normalize(vs_out.Normal);
    float grazing = 1.0 - clamp(dot(normal, normalize(lightPos)), 0.0, 1.0);
    vec4 offsetPos = worldPos + vec4(normal * (texelWorld * (0.5 + 2.0 * grazing)), 0.0);
    // The box is orthographic: clip space is its own normalised space, no division needed.
    vs_out.ShadowCoords = (lightSpaceMatrix * offsetPos).xyz * 0.5 + 0.5;
    vs_out.ShadowCoords.z -= texelWorld * (0.5 + 3.0 * grazing) / boxDepth;

    // Mesh colours are display colours: decoded once per vertex rather than per pixel.
    vs_out.Albedo = pow(modelColor, vec3(gamma));
    gl_Position = projection * view * worldPos;
}
