#version 330 core
// The wooden crate: Blinn-Phong on the wood image under the shadow light, with the game's tone
// curve. The game sets none of this program's samplers, so every sampler here would read unit 0:
// the crate takes its one texture, the wood, from there and looks up no shadow.
out vec4 FragColor;

in VS_OUT {
    vec3 Normal;
    vec3 Halfway;
    vec4 ShadowCoords;
    vec2 TexCoords;
    flat vec3 Albedo;
} fs_in;

uniform sampler2D diffuseTexture;
uniform vec3 lightPos;

const float ambientStrength = 0.25;
const float lightStrength = 1.50;
const float specularStrength = 0.20;
const float wrap = 0.3;  // as the lit passes: light fades past the terminator
const float exposure = 1.0;
const float gamma = 2.2;

// Blinn-Phong's highlight with an exponent of 32, by squaring.
float highlight(float cosine)
{
    float p = cosine * cosine;
    p *= p;
    p *= p;
    p *= p;
    return p * p;
}

// The game's tone curve (Hejl and Burgess-Dawson's filmic fit): any HDR value stays below white,
// and the result is already gamma-encoded for the display (the fit includes the 1/2.2 power).
vec3 toneMap(vec3 colour)
{
    vec3 x = max(vec3(0.0), colour * exposure - 0.004);
    return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);
}

void main()
{
    vec3 albedo = pow(texture(diffuseTexture, fs_in.TexCoords).rgb, vec3(gamma));
    vec3 normal = normalize(fs_in.Normal);
    vec3 toLight = normalize(lightPos);
    vec3 halfway = normalize(fs_in.Halfway);

    float facing = dot(normal, toLight);
    float diffuse = max((facing + wrap) / (1.0 + wrap), 0.0);
    float specular = highlight(max(dot(normal, halfway), 0.0)) * step(0.0, facing);

    vec3 colour = albedo * ambientStrength
                + lightStrength * (albedo * diffuse + vec3(specularStrength * specular));
    FragColor = vec4(toneMap(colour), 1.0);
}
