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
in vec2 ShadowRamp;

uniform float opacity = 1.0;  // below 1 while the object is see-through
uniform samplerCubeShadow depthMap;
uniform float far_plane;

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

// The game's tone curve (Hejl and Burgess-Dawson's filmic fit): any HDR value stays below white,
// and the result is already gamma-encoded for the display (the fit includes the 1/2.2 power).
vec3 toneMap(vec3 colour)
{
    vec3 x = max(vec3(0.0), colour * exposure - 0.004);
    return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);
}

// Fraction of the light that gets through, 0 dark to 1 lit: one lookup compares the four texels
// around the ray with the receiver's distance and blends the answers bilinearly; the corners'
// ramp (see the vertex stage) narrows that to a crisp edge and saturates it where the map does
// not decide. The bias grows with the distance (a texel covers more ground further out) and with
// the slope of the surface to the light.
float lightPassing(float cosTheta)
{
    float lightDistance = length(fs_in.FromLight.xyz);
    float bias = lightDistance * texelAngle * (1.0 + 3.0 * (1.0 - cosTheta));
    float receiver = (lightDistance - bias) / far_plane;
    float filtered = texture(depthMap, vec4(fs_in.FromLight.xyz, receiver));
    return clamp(filtered * ShadowRamp.x + ShadowRamp.y, 0.0, 1.0);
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
    float lit = lightPassing(clamp(facing, 0.0, 1.0));

    vec3 colour = fs_in.Albedo * ambientStrength
                + lit * lightStrength * (fs_in.Albedo * diffuse + vec3(specularStrength * specular));
    FragColor = vec4(toneMap(colour), opacity);
}
