#version 330 core
// Night scene pass and the glowing objects: world position, normal, the mesh colour in linear
// light, the light the hearts' and diamonds' lights bring to the vertex, the moonlight (the sky's
// faint light, the moon and the sun), and how squarely the vertex faces the viewer.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
layout (location = 2) in vec2 aTexCoords;

out VS_OUT {
    vec3 FragPos;
    vec3 Normal;
    vec2 TexCoords;
    flat vec3 Albedo;
    vec3 Lighting;
    vec3 Moonlight;
    float Facing;
} vs_out;

struct Light {
    vec3 Position;
    vec3 Color;
};

// Slots 0-9 the diamonds, 10-19 the hearts, 21 the moon, 22 the sun; slot 20 is never set and
// stays black, which lights nothing.
const int lightCount = 23;
const int firstSkyLight = 21;
uniform Light lights[lightCount];
uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;
uniform vec3 modelColor;

const float gamma = 2.2;
// A cool, faint sky light everywhere, so the side turned from the moon is dim but not black.
const vec3 ambientColour = vec3(0.55, 0.70, 1.25);
// Distance at which a light has fallen to half: the collectibles throw pools of light on the
// ground beneath them, the moon and sun (some 30 units out) reach the planet's face turned to
// them. Strengths are in the night composite's units, where its exposure maps about 17 to white.
const float nearLightRange = 3.0;
const float skyLightRange = 24.0;
const float nearLightStrength = 9.0;
const float skyLightStrength = 3.0;

// Twenty-three lights are summed per vertex, not per pixel: the low-poly meshes carry one
// normal per face, and the night pass costs a fraction of what it would on a software renderer.
// The collectibles' lights land in Lighting, the sky's in Moonlight.
void pointLighting(vec3 position, vec3 normal)
{
    vec3 near = vec3(0.0);
    vec3 sky = ambientColour;
    for (int i = 0; i < lightCount; ++i) {
        float isSky = step(float(firstSkyLight), float(i));
        float range = mix(nearLightRange, skyLightRange, isSky);
        float strength = mix(nearLightStrength, skyLightStrength, isSky);
        vec3 toLight = lights[i].Position - position;
        float distanceSquared = dot(toLight, toLight);
        float diffuse = max(dot(normal, toLight * inversesqrt(distanceSquared)), 0.0);
        // Inverse square, finite at the light itself.
        vec3 light = lights[i].Color * (diffuse * strength / (1.0 + distanceSquared / (range * range)));
        near += light * (1.0 - isSky);
        sky += light * isSky;
    }
    vs_out.Lighting = near;
    vs_out.Moonlight = sky;
}

void main()
{
    vec4 worldPos = model * vec4(aPos, 1.0);
    vs_out.FragPos = worldPos.xyz;
    // Uniform scale only: the model's 3x3 part carries normals once renormalised.
    vs_out.Normal = mat3(model) * aNormal;
    vs_out.TexCoords = aTexCoords;
    // Mesh colours are display colours: decoded once per vertex rather than per pixel.
    vs_out.Albedo = pow(modelColor, vec3(gamma));
    pointLighting(worldPos.xyz, normalize(vs_out.Normal));
    // How squarely the surface faces the viewer, for the glowing objects' shading; in view space
    // no camera position is needed.
    vec4 viewPos = view * worldPos;
    vs_out.Facing = max(dot(normalize(mat3(view) * vs_out.Normal), normalize(-viewPos.xyz)), 0.0);
    gl_Position = projection * viewPos;
}
