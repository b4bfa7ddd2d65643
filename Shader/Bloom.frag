#version 330 core
// Night scene pass: the mesh colour lit by the coloured point lights of the hearts, diamonds,
// moon and sun into the HDR target; the second output keeps only what is bright enough to bloom.
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

in VS_OUT {
    vec3 FragPos;
    vec3 Normal;
    vec2 TexCoords;
} fs_in;

struct Light {
    vec3 Position;
    vec3 Color;
};

// Slots 0-9 the diamonds, 10-19 the hearts, 21 the moon, 22 the sun; slot 20 is never set and
// stays black, which lights nothing.
const int lightCount = 23;
const int firstSkyLight = 21;
uniform Light lights[lightCount];
uniform vec3 modelColor;
uniform vec3 Color;  // emission added on top of the lighting

const float gamma = 2.2;
const float ambientStrength = 0.04;
// Distance at which a light has fallen to half: the collectibles light their surroundings,
// the moon and sun (some 30 units out) reach the planet's face turned to them.
const float nearLightRange = 2.5;
const float skyLightRange = 24.0;
const float nearLightStrength = 3.0;
const float skyLightStrength = 1.2;
const float bloomThreshold = 1.0;  // brightest channel, after exposure 1

void main()
{
    vec3 albedo = pow(modelColor, vec3(gamma));
    vec3 normal = normalize(fs_in.Normal);

    vec3 lighting = vec3(ambientStrength);
    for (int i = 0; i < lightCount; ++i) {
        float sky = step(float(firstSkyLight), float(i));
        float range = mix(nearLightRange, skyLightRange, sky);
        float strength = mix(nearLightStrength, skyLightStrength, sky);
        vec3 toLight = lights[i].Position - fs_in.FragPos;
        float distanceSquared = dot(toLight, toLight);
        float diffuse = max(dot(normal, toLight * inversesqrt(distanceSquared)), 0.0);
        // Inverse square, finite at the light itself.
        float attenuation = strength / (1.0 + distanceSquared / (range * range));
        lighting += lights[i].Color * (diffuse * attenuation);
    }
    vec3 colour = albedo * lighting + Color;

    FragColor = vec4(colour, 1.0);
    float brightness = max(colour.r, max(colour.g, colour.b));
    // A soft knee: the part above the threshold blooms, fading in rather than popping.
    BrightColor = vec4(colour * (max(brightness - bloomThreshold, 0.0) / max(brightness, 1e-4)), 1.0);
}
