#version 330 core
// Day lit pass with directional shadows: Blinn-Phong from the mesh colour under the light at
// lightPos, shadows from a 3 x 3 filtered lookup, the game's tone curve and gamma.
out vec4 FragColor;

in VS_OUT {
    vec3 FragPos;
    vec3 Normal;
    vec2 TexCoords;
    vec4 FragPosLightSpace;
} fs_in;

uniform sampler2D shadowMap;
uniform vec3 lightPos;
uniform vec3 viewPos;
uniform vec3 modelColor;
uniform int shadowsOn;
uniform mat4 lightSpaceMatrix;

const float ambientStrength = 0.30;
const float lightStrength = 2.20;
const float specularStrength = 0.35;
const float shininess = 48.0;
const float exposure = 1.0;         // the night composite's default, so both paths match
const float gamma = 2.2;
// The light's box is 20 units wide on 1024 texels and 29 units deep.
const float texelWorld = 20.0 / 1024.0;
const float boxDepth = 29.0;

// Fraction of the light blocked, 0 lit to 1 dark. The receiver is first pushed off its surface
// along the normal, more so at grazing light, which keeps lit faces free of acne without
// lifting shadows off their casters; a small slope-scaled depth bias covers the 3 x 3 footprint.
float shadowAmount(vec3 normal, vec3 toLight)
{
    float cosTheta = clamp(dot(normal, toLight), 0.0, 1.0);
    float sinTheta = sqrt(1.0 - cosTheta * cosTheta);
    vec3 offsetPos = fs_in.FragPos + normal * (texelWorld * (0.5 + 1.5 * sinTheta));
    vec4 lightClip = lightSpaceMatrix * vec4(offsetPos, 1.0);
    vec3 coords = lightClip.xyz / lightClip.w * 0.5 + 0.5;

    float slope = sinTheta / max(cosTheta, 0.2);
    float bias = texelWorld * (0.5 + 1.0 * slope) / boxDepth;
    float receiver = coords.z - bias;

    vec2 texel = vec2(1.0 / 1024.0);
    float blocked = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            blocked += step(texture(shadowMap, coords.xy + vec2(x, y) * texel).r, receiver);
    // Past the far plane the map knows nothing: such points are lit. Outside the box the
    // border reads as the farthest depth, which blocks nothing.
    return blocked / 9.0 * step(coords.z, 1.0);
}

void main()
{
    vec3 albedo = pow(modelColor, vec3(gamma));
    vec3 normal = normalize(fs_in.Normal);
    // A directional light: parallel rays from lightPos towards the planet's centre, as the
    // orthographic shadow box sees them.
    vec3 toLight = normalize(lightPos);
    vec3 toView = normalize(viewPos - fs_in.FragPos);
    vec3 halfway = normalize(toLight + toView);

    float diffuse = max(dot(normal, toLight), 0.0);
    float specular = pow(max(dot(normal, halfway), 0.0), shininess) * step(0.0, dot(normal, toLight));
    float lit = 1.0 - shadowAmount(normal, toLight) * float(shadowsOn);

    vec3 colour = albedo * ambientStrength
                + lit * lightStrength * (albedo * diffuse + vec3(specularStrength * specular));
    vec3 mapped = vec3(1.0) - exp(-colour * exposure);
    FragColor = vec4(pow(mapped, vec3(1.0 / gamma)), 1.0);
}
