#version 330 core
// Night scene pass and the glowing objects: world position, normal, the mesh colour in linear
// light, the light the hearts' and diamonds' lights not shaded per pixel bring to the vertex, the moonlight (the sky's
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
// The sky lights fall to half at skyLightRange: the moon and sun (some 30 units out) reach the
// planet's face turned to them. Strengths are in the night composite's units, where its exposure
// maps about 17 to white.
const float skyLightRange = 24.0;
const float skyLightStrength = 3.0;
const int itemLightCount = 20;  // slots 0-19, the diamonds and the hearts

uniform int pooledLights;  // bit i set: item light i is shaded per pixel, as a pool, not here
uniform float poolReach = 2.6;  // distance at which an item's light has faded to nothing

// An item's light on a surface, as the pools are shaded per pixel: Lambert's cosine, an inverse
// square finite at the light itself, and a window that brings it smoothly to nothing at
// poolReach, so a light far off adds nothing at all.
const float itemLightRange = 1.0;
const float itemLightStrength = 80.0;
float itemLight(vec3 toLight, vec3 normal)
{
    float distanceSquared = dot(toLight, toLight);
    float cosine = max(dot(normal, toLight * inversesqrt(distanceSquared)), 0.0);
    float window = max(1.0 - distanceSquared / (poolReach * poolReach), 0.0);
    return itemLightStrength * cosine * window * window / (1.0 + distanceSquared / (itemLightRange * itemLightRange));
}

// The lights are summed per vertex, not per pixel: the low-poly meshes carry one normal per face,
// and the night pass costs a fraction of what it would on a software renderer. The few items'
// lights whose pools show are left to the fragment stage, which shades them per pixel; the rest
// land in Lighting, the sky's in Moonlight.
void pointLighting(vec3 position, vec3 normal)
{
    vec3 near = vec3(0.0);
    for (int i = 0; i < itemLightCount; ++i) {
        float here = float(1 - ((pooledLights >> i) & 1));
        near += lights[i].Color * (here * itemLight(lights[i].Position - position, normal));
    }
    vec3 sky = ambientColour;
    for (int i = firstSkyLight; i < lightCount; ++i) {
        vec3 toLight = lights[i].Position - position;
        float distanceSquared = dot(toLight, toLight);
        float diffuse = max(dot(normal, toLight * inversesqrt(distanceSquared)), 0.0);
        // Inverse square, finite at the light itself.
        sky += lights[i].Color * (diffuse * skyLightStrength / (1.0 + distanceSquared / (skyLightRange * skyLightRange)));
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
