#version 330 core
// Night scene pass: the mesh colour under the coloured point lights of the hearts and diamonds
// and the moonlight into the HDR target. Lit ground does not bloom: only the burning things (the
// sun, the moon, the hearts and diamonds) glow, so the glow lies where they are drawn and the blur
// need not shade the rest of the screen: what does not burn leaves the bright image at the
// night's clear colour, as the sky does, so the glow is the same whatever lies around it.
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

struct Light {
    vec3 Position;
    vec3 Color;
};

// The items' lights whose pools show, shaded here per pixel; the vertex stage leaves them out.
const int maxPools = 6;
uniform Light pools[maxPools];
uniform int poolCount;
uniform float poolReach = 2.6;  // distance at which an item's light has faded to nothing

uniform float opacity = 1.0;  // below 1 while the object is see-through
uniform int wireframe;  // 1 while the scene is drawn as lines (F3)
uniform vec3 Color;  // emission added on top of the lighting

// By night the eye sees brightness but little colour: the moon and the sky light only the mesh
// colour's luminance, so the planet reads cool and dim; the hearts' and diamonds' lights keep a
// part of the colours they fall on, so their pools read warm red and cool blue on any ground.
const float colourSeen = 0.4;
// Lines drawn for the wireframe light themselves in their own colour: one pixel wide, lit only
// as much as the night lights their faces, most would vanish in the dark.
const float wireLight = 5.0;

// An item's light on a surface, as the vertex stage sums the others: Lambert's cosine, an inverse
// square finite at the light itself, and a window that brings it smoothly to nothing at poolReach,
// so each pool is round, brightest under its item and fades out without an edge.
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
float luminance(vec3 colour) { return dot(colour, vec3(0.2126, 0.7152, 0.0722)); }

void main()
{
    float grey = luminance(fs_in.Albedo);
    vec3 colour = mix(vec3(grey), fs_in.Albedo, colourSeen) * (fs_in.Lighting + poolLighting()) + grey * fs_in.Moonlight + Color;
    colour += float(wireframe) * wireLight * mix(vec3(grey), fs_in.Albedo, 0.7);
    FragColor = vec4(colour, opacity);
    BrightColor = vec4(0.0, 0.0, 0.1, 1.0);
}
