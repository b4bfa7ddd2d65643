#version 330 core
// Night glowing objects (sun, moon, hearts, diamonds, water): their light's colour into both
// outputs of the HDR target, so they always bloom, shaded by the mesh's own colours and brightest
// where they face the viewer.
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

in VS_OUT {
    vec3 FragPos;
    vec3 Normal;
    vec2 TexCoords;
    flat vec3 Albedo;
    vec3 Lighting;
    float Facing;
} fs_in;

uniform vec3 lightColor;

const float glowStrength = 1.2;

void main()
{
    // The mesh's own light and dark parts and the turn of its faces keep the shapes readable
    // inside the glow.
    float detail = 0.35 + 0.65 * max(fs_in.Albedo.r, max(fs_in.Albedo.g, fs_in.Albedo.b));
    vec3 glow = lightColor * glowStrength * detail * (0.5 + 0.5 * fs_in.Facing);

    FragColor = vec4(glow, 1.0);
    BrightColor = vec4(glow, 1.0);
}
