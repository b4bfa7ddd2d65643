#version 330 core
// Night glowing objects (sun, moon, hearts, diamonds, water): their light's colour, well above
// the bloom threshold, into both outputs of the HDR target, brightest where they face the viewer.
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

in VS_OUT {
    vec3 FragPos;
    vec3 Normal;
    vec2 TexCoords;
} fs_in;

uniform vec3 lightColor;
uniform vec3 modelColor;
uniform mat4 view;

const float glowStrength = 3.0;

void main()
{
    // Facing ratio in view space; no camera position is needed.
    vec3 normal = normalize(mat3(view) * fs_in.Normal);
    vec3 toViewer = normalize(-(view * vec4(fs_in.FragPos, 1.0)).xyz);
    float facing = max(dot(normal, toViewer), 0.0);
    // A hint of the mesh's own shading keeps the shapes readable inside the glow.
    float detail = 0.75 + 0.25 * dot(modelColor, vec3(0.2126, 0.7152, 0.0722));
    vec3 glow = lightColor * glowStrength * detail * (0.6 + 0.4 * facing);

    FragColor = vec4(glow, 1.0);
    BrightColor = vec4(glow, 1.0);
}
