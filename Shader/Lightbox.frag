#version 330 core
// Night glowing objects (sun, moon, hearts, diamonds, water) into both outputs of the HDR target.
// A colour at full strength burns: the sun, moon and items glow in it and bloom. The water's
// half-strength colour does not burn: it shows what the moon and the items' lights make of it,
// tinted by its colour, like the ground around it.
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

in VS_OUT {
    vec3 FragPos;
    vec3 Normal;
    vec2 TexCoords;
    flat vec3 Albedo;
    vec3 Lighting;
    vec3 Moonlight;
    float Facing;
} fs_in;

uniform float opacity = 1.0;  // below 1 while the object is see-through
uniform vec3 lightColor;

struct Light {
    vec3 Position;
    vec3 Color;
};

// The items' lights whose pools show, as the night scene pass shades them: set for the water,
// which takes the pools of the items over it; poolCount is 0 for the burning things.
const int maxPools = 6;
uniform Light pools[maxPools];
uniform int poolCount;
uniform float poolReach = 2.6;  // distance at which an item's light has faded to nothing

// An item's light on a surface, as in the night scene pass: Lambert's cosine, an inverse square
// finite at the light itself, and a window that brings it smoothly to nothing at poolReach.
const float itemLightRange = 1.0;
const float itemLightStrength = 80.0;
float itemLight(vec3 toLight, vec3 normal)
{
    float distanceSquared = dot(toLight, toLight);
    float cosine = max(dot(normal, toLight * inversesqrt(distanceSquared)), 0.0);
    float window = max(1.0 - distanceSquared / (poolReach * poolReach), 0.0);
    return itemLightStrength * cosine * window * window / (1.0 + distanceSquared / (itemLightRange * itemLightRange));
}

vec3 poolLighting()
{
    vec3 normal = normalize(fs_in.Normal);
    vec3 light = vec3(0.0);
    for (int i = 0; i < maxPools; ++i) {
        if (i >= poolCount)
            break;
        light += pools[i].Color * itemLight(pools[i].Position - fs_in.FragPos, normal);
    }
    return light;
}

// Glow of a burning surface facing the viewer, in the composite's units (about 17 is white):
// bright enough to read as a light, low enough that its facets stay apart under the tone curve.
const float glowStrength = 6.0;
// What a burning surface sends into the glow around it, stronger than what it shows itself, so
// the halo reads well beyond its edges.
const float haloStrength = 10.0;
// The water's own faint teal, so lakes read at night as water, not as holes.
const float waterTint = 0.9;

void main()
{
    float peak = max(lightColor.r, max(lightColor.g, lightColor.b));
    float burning = step(0.75, peak);
    // The mesh's own light and dark parts and the turn of its faces keep the shapes readable
    // inside the glow: edges turned away fall to a quarter.
    float detail = 0.45 + 0.55 * max(fs_in.Albedo.r, max(fs_in.Albedo.g, fs_in.Albedo.b));
    float turn = 0.25 + 0.75 * fs_in.Facing * fs_in.Facing;
    vec3 glow = lightColor * (glowStrength * detail * turn * burning);
    vec3 halo = lightColor * (haloStrength * (0.5 + 0.5 * turn) * burning);
    // The pools on the water keep, as on the ground, a part of the colour they fall on.
    float grey = dot(fs_in.Albedo, vec3(0.2126, 0.7152, 0.0722));
    vec3 lit = fs_in.Albedo * fs_in.Lighting + mix(vec3(grey), fs_in.Albedo, 0.4) * poolLighting() + grey * fs_in.Moonlight
             + lightColor * (waterTint * (1.0 - burning));

    FragColor = vec4(lit * (1.0 - burning) + glow, opacity);
    // Over the night's clear colour, which the sky and everything that does not burn leave in the
    // bright image: the composite takes only what rises above it as glow.
    BrightColor = vec4(halo + vec3(0.0, 0.0, 0.1), 1.0);
}
