#version 330 core
// Night scene pass: the mesh colour under the coloured point lights of the hearts, diamonds, moon
// and sun into the HDR target; the second output keeps only what is bright enough to bloom.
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

uniform vec3 Color;  // emission added on top of the lighting

const float bloomThreshold = 1.0;  // brightest channel, after exposure 1

void main()
{
    vec3 colour = fs_in.Albedo * fs_in.Lighting + Color;
    FragColor = vec4(colour, 1.0);
    float brightness = max(colour.r, max(colour.g, colour.b));
    // A soft knee: the part above the threshold blooms, fading in rather than popping.
    BrightColor = vec4(colour * (max(brightness - bloomThreshold, 0.0) / max(brightness, 1e-4)), 1.0);
}
