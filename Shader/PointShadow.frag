#version 330 core
// Day lit pass with cube-map shadows: Blinn-Phong from the mesh colour under the point light at
// lightPos, soft shadows from a rotated disk of lookups into the distance cube, and the game's
// tone curve.
out vec4 FragColor;

in VS_OUT {
    vec3 FragPos;
    vec3 Normal;
    vec2 TexCoords;
    vec3 FromLight;
    vec3 Across1;
    vec3 Across2;
    flat vec3 Albedo;
} fs_in;

uniform samplerCube depthMap;
uniform vec3 lightPos;
uniform vec3 viewPos;
uniform float far_plane;
uniform int shadowsOn;

const float ambientStrength = 0.25;
const float lightStrength = 1.50;
const float specularStrength = 0.35;
const float exposure = 1.0;
// A cube face spans 90 degrees on 1024 texels: one texel is 2 / 1024 of the distance.
const float texelAngle = 2.0 / 1024.0;
// Four lookups on a Poisson disk 1.2 texels wide across the light's direction, turned by a
// different angle at every pixel so the penumbra's steps dissolve into a fine grain.
const float diskRadius = 1.2;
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

// Fraction of the light blocked, 0 lit to 1 dark. The bias grows with the distance (a texel
// covers more ground further out) and with the slope of the surface to the light.
float shadowAmount(float cosTheta)
{
    float lightDistance = length(fs_in.FromLight);
    vec3 direction = fs_in.FromLight / lightDistance;
    float bias = lightDistance * texelAngle * (1.0 + 3.0 * (1.0 - cosTheta));
    float receiver = (lightDistance - bias) / far_plane;

    // The disk lies across the light's ray, turned by interleaved gradient noise on the pixels.
    float angle = 6.2831853 * fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    vec3 spread1 = (cos(angle) * fs_in.Across1 + sin(angle) * fs_in.Across2) * (diskRadius * texelAngle);
    vec3 spread2 = (cos(angle) * fs_in.Across2 - sin(angle) * fs_in.Across1) * (diskRadius * texelAngle);

    float blocked = 0.0;
    for (int i = 0; i < 4; ++i)
        blocked += step(texture(depthMap, direction + poissonDisk[i].x * spread1 + poissonDisk[i].y * spread2).r,
                        receiver);
    // Beyond far_plane the cube holds nothing: such points are lit.
    return blocked * 0.25 * step(lightDistance, far_plane);
}

void main()
{
    vec3 normal = normalize(fs_in.Normal);
    vec3 toLight = normalize(-fs_in.FromLight);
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
