#version 330 core
// Day lit pass with cube-map shadows: Blinn-Phong from the mesh colour under the point light at
// lightPos, shadows from one filtered comparison with the distance cube, and the game's tone
// curve.
out vec4 FragColor;

in VS_OUT {
    vec3 Normal;
    vec3 Halfway;
    vec4 FromLight;
    vec2 TexCoords;
    flat vec3 Albedo;
} fs_in;

uniform float opacity = 1.0;  // below 1 while the object is see-through
uniform samplerCubeShadow depthMap;
uniform float far_plane;
uniform int shadowsOn;

const float ambientStrength = 0.25;
const float lightStrength = 1.50;
const float specularStrength = 0.35;
const float exposure = 1.0;
// Light wrapped past the terminator, as in the directional pass.
const float wrap = 0.3;
// A cube face spans 90 degrees on 1024 texels: one texel is 2 / 1024 of the distance.
const float texelAngle = 2.0 / 1024.0;

// Blinn-Phong's highlight with an exponent of 32, by squaring: far cheaper than pow here.
float highlight(float cosine)
{
    float p = cosine * cosine;
    p *= p;
    p *= p;
    p *= p;
    return p * p;
}

// A filtered shadow answer narrowed around its middle to a ramp some 3 pixels wide, never wider
// than the filter's own.
float sharpened(float filtered)
{
    float ramp = clamp(fwidth(filtered) * 3.0, 1.0 / 64.0, 1.0);
    return clamp((filtered - 0.5) / ramp + 0.5, 0.0, 1.0);
}

// The game's tone curve (Hejl and Burgess-Dawson's filmic fit): any HDR value stays below white,
// and the result is already gamma-encoded for the display (the fit includes the 1/2.2 power).
vec3 toneMap(vec3 colour)
{
    vec3 x = max(vec3(0.0), colour * exposure - 0.004);
    return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);
}

// Fraction of the light that gets through, 0 dark to 1 lit: one lookup compares the four texels
// around the ray with the receiver's distance and blends the answers bilinearly. A cube texel is
// some 0.05 units at the player's feet, a ramp a good part of a leg wide: the answer is narrowed
// around its middle to about three pixels on screen, so the player's shadow keeps its shape
// with a crisp, smooth edge instead of a blurred blob. The bias grows with the distance (a texel
// covers more ground further out) and with the slope of the surface to the light.
float lightPassing(float cosTheta)
{
    float lightDistance = length(fs_in.FromLight.xyz);
    float bias = lightDistance * texelAngle * (1.0 + 3.0 * (1.0 - cosTheta));
    float receiver = (lightDistance - bias) / far_plane;
    float filtered = texture(depthMap, vec4(fs_in.FromLight.xyz, receiver));
    // Beyond far_plane the cube holds nothing: such points are lit.
    return max(sharpened(filtered), step(far_plane, lightDistance));
}

void main()
{
    // The corners' unit vectors, interpolated, are a little short between them: one square root
    // puts the highlight's cosine right.
    vec3 normal = fs_in.Normal;
    vec3 halfway = fs_in.Halfway;
    float cosine = dot(normal, halfway) * inversesqrt(dot(normal, normal) * dot(halfway, halfway));

    float facing = fs_in.FromLight.w;
    float diffuse = max((facing + wrap) / (1.0 + wrap), 0.0);
    float specular = highlight(max(cosine, 0.0)) * step(0.0, facing);
    // A face turned from the light lies in its own shadow already, and the map, seen edge-on,
    // only adds streaks there: such faces keep the faint wrapped light and skip the test.
    float turnedAway = step(facing, 0.0);
    float lit = 1.0 - (1.0 - max(lightPassing(clamp(facing, 0.0, 1.0)), turnedAway)) * float(shadowsOn);

    vec3 colour = fs_in.Albedo * ambientStrength
                + lit * lightStrength * (fs_in.Albedo * diffuse + vec3(specularStrength * specular));
    FragColor = vec4(toneMap(colour), opacity);
}
