#version 330 core
// Day lit pass with directional shadows: Blinn-Phong from the mesh colour under the light at
// lightPos, soft shadows from a rotated Poisson disk of lookups, and the game's tone curve.
out vec4 FragColor;

in VS_OUT {
    vec3 FragPos;
    vec3 Normal;
    vec2 TexCoords;
    vec4 FragPosLightSpace;
    vec3 NormalLightSpace;
    flat vec3 Albedo;
} fs_in;

uniform sampler2D shadowMap;
uniform vec3 lightPos;
uniform vec3 viewPos;
uniform int shadowsOn;

const float ambientStrength = 0.25;
const float lightStrength = 1.50;
const float specularStrength = 0.35;
const float exposure = 1.0;  // the night composite's default, so both paths match
// The light's box is 20 units wide on 1024 texels and 29 units deep.
const float texelWorld = 20.0 / 1024.0;
const float boxDepth = 29.0;
const float mapTexels = 1024.0;
// Four lookups on a Poisson disk 1.6 texels wide; every pixel turns the disk by its own angle,
// so the few steps of the penumbra dissolve into a fine grain instead of showing as bands.
const float diskRadius = 1.6;
const vec2 poissonDisk[4] = vec2[](vec2(-0.94, -0.34), vec2(0.86, -0.51), vec2(-0.09, 0.99),
                                   vec2(0.34, 0.27));

// Blinn-Phong's highlight with an exponent of 32, by squaring: far cheaper than pow here.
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

// Fraction of the light blocked, 0 lit to 1 dark. The receiver is first pushed off its surface
// along the normal, more so at grazing light, which keeps lit faces free of acne without
// lifting shadows off their casters; a small depth bias growing with the slope covers the disk.
float shadowAmount(float cosTheta)
{
    float grazing = 1.0 - cosTheta;
    // The box is orthographic: clip space is its own normalised space, no division needed.
    vec3 coords = (fs_in.FragPosLightSpace.xyz + fs_in.NormalLightSpace * (texelWorld * (0.5 + 2.0 * grazing)))
                * 0.5 + 0.5;
    float receiver = coords.z - texelWorld * (0.5 + 3.0 * grazing) / boxDepth;

    // Interleaved gradient noise on the map's texel grid: the turn sticks to the surface.
    vec2 texelPos = coords.xy * mapTexels;
    float angle = 6.2831853 * fract(52.9829189 * fract(dot(texelPos, vec2(0.06711056, 0.00583715))));
    mat2 turn = mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * (diskRadius / mapTexels);

    float blocked = 0.0;
    for (int i = 0; i < 4; ++i)
        blocked += step(texture(shadowMap, coords.xy + turn * poissonDisk[i]).r, receiver);
    // Past the far plane the map knows nothing: such points are lit. Outside the box the
    // border reads as the farthest depth, which blocks nothing.
    return blocked * 0.25 * step(coords.z, 1.0);
}

void main()
{
    vec3 normal = normalize(fs_in.Normal);
    // A directional light: parallel rays from lightPos towards the planet's centre, as the
    // orthographic shadow box sees them.
    vec3 toLight = normalize(lightPos);
    vec3 toView = normalize(viewPos - fs_in.FragPos);
    vec3 halfway = normalize(toLight + toView);

    float facing = dot(normal, toLight);
    float diffuse = max(facing, 0.0);
    float specular = highlight(max(dot(normal, halfway), 0.0)) * step(0.0, facing);
    float lit = 1.0 - shadowAmount(clamp(facing, 0.0, 1.0)) * float(shadowsOn);

    vec3 colour = fs_in.Albedo * ambientStrength
                + lit * lightStrength * (fs_in.Albedo * diffuse + vec3(specularStrength * specular));
    FragColor = vec4(toneMap(colour), 1.0);
}
