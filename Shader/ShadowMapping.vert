#version 330 core
// Day lit pass (directional shadows) and the crate: per corner, everything that varies slowly
// across a triangle — the unit normal, the Blinn-Phong halfway vector, where the point lies in the
// shadow map and how squarely it faces the light — so the pixels only interpolate it. On this
// software renderer every covered sample of the multisampled window runs the pixel stage, hidden
// or not (the sea sphere under the land too), so work moved here is saved many times over.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
layout (location = 2) in vec2 aTexCoords;

out VS_OUT {
    vec3 Normal;        // unit normal at the corner
    vec3 Halfway;       // unit halfway vector between the light and the eye at the corner
    vec4 ShadowCoords;  // xyz: the point in the shadow map; w: cosine of the normal to the light
    vec2 TexCoords;
    flat vec3 Albedo;
} vs_out;
// How the lit pass turns the filtered shadow answer into light: lit = answer * x + y, clamped.
out vec2 ShadowRamp;

uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;
uniform mat4 lightSpaceMatrix;
uniform vec3 lightPos;
uniform vec3 viewPos;
uniform vec3 modelColor;
uniform int shadowsOn;

const float gamma = 2.2;
// The light's box is 20 units wide on 1024 texels and 29 units deep.
const float texelWorld = 20.0 / 1024.0;
const float boxDepth = 29.0;
// Half the window's height in pixels: with the projection's vertical scale, the pixels one unit
// covers at a view distance of one.
const float halfHeight = 400.0;
// How wide the shadow's edge is drawn on screen, in pixels.
const float edgePixels = 1.5;

void main()
{
    vec4 worldPos = model * vec4(aPos, 1.0);
    // Every object is scaled uniformly, so the model's own 3x3 part carries normals
    // correctly once they are renormalised.
    vec3 normal = normalize(mat3(model) * aNormal);
    // A directional light: parallel rays from lightPos towards the planet's centre, as the
    // orthographic shadow box sees them.
    vec3 toLight = normalize(lightPos);
    vs_out.Normal = normal;
    vs_out.Halfway = normalize(toLight + normalize(viewPos - worldPos.xyz));
    vs_out.TexCoords = aTexCoords;
    float facing = dot(normal, toLight);

    // The depth pass already pushes every polygon back by its slope (the polygon offset), which
    // keeps lit faces free of acne; a small bias growing with the slope covers the filter's reach.
    // The receiver is not moved along its normal: on the trees' steep tiers that moved it out from
    // under the tier above and lit chevrons inside its shadow.
    float grazing = 1.0 - clamp(facing, 0.0, 1.0);
    // The box is orthographic: clip space is its own normalised space, no division needed.
    vs_out.ShadowCoords.xyz = (lightSpaceMatrix * worldPos).xyz * 0.5 + 0.5;
    vs_out.ShadowCoords.z -= texelWorld * (0.5 + 3.0 * grazing) / boxDepth;
    vs_out.ShadowCoords.w = facing;

    // The filtered answer ramps over one texel of the map; seen close up that texel covers many
    // pixels, and the ramp's fringes draw the map's texels as a staircase. So the ramp is steepened
    // around its middle until it spans about edgePixels on screen: a crisp, smooth, anti-aliased
    // edge from the same single lookup. How many pixels a texel covers is worked out here, from
    // the distance to the eye and how obliquely the eye sees the surface (the narrower way across);
    // far off, where a texel is smaller than a pixel, the answer stays as filtered.
    vec4 clipPos = projection * view * worldPos;
    float seen = abs(dot(normal, normalize(viewPos - worldPos.xyz)));
    float texelPixels = texelWorld * projection[1][1] * halfHeight / clipPos.w * seen;
    float steepness = max(texelPixels / edgePixels, 1.0);
    // Points the map does not decide are lit whatever it answers: shadows off, faces turned from
    // the light (in their own shadow already, where the map seen edge-on only adds streaks), and
    // points past the far plane, where the map knows nothing. Here per corner, so the pixels pay
    // for none of it.
    float undecided = float(shadowsOn == 0) + step(facing, 0.0) + step(1.0, vs_out.ShadowCoords.z);
    // A lift of steepness + 1 saturates whatever the map answers.
    ShadowRamp = vec2(steepness, 0.5 - 0.5 * steepness + (steepness + 1.0) * undecided);

    // Mesh colours are display colours: decoded once per vertex rather than per pixel.
    vs_out.Albedo = pow(modelColor, vec3(gamma));
    gl_Position = clipPos;
}
