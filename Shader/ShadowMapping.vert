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
// 1 where the map does not decide and the point is lit whatever it holds, 0 elsewhere.
out float MapIgnored;

uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;
uniform mat4 lightSpaceMatrix;
uniform vec3 lightPos;
uniform vec3 viewPos;
uniform vec3 modelColor;
uniform int shadowsOn;

const float gamma = 2.2;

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

    // The box is orthographic: clip space is its own normalised space, no division needed. The
    // pixels compare this point with the map's depths themselves, along the surface's own plane.
    vs_out.ShadowCoords.xyz = (lightSpaceMatrix * worldPos).xyz * 0.5 + 0.5;
    vs_out.ShadowCoords.w = facing;

    // Points the map does not decide are lit whatever it holds: shadows off, faces turned from
    // the light (in their own shadow already, where the map seen edge-on only adds streaks), and
    // points past the far plane, where the map knows nothing. Here per corner, so the pixels pay
    // for none of it.
    MapIgnored = min(float(shadowsOn == 0) + step(facing, 0.0) + step(1.0, vs_out.ShadowCoords.z), 1.0);

    // Mesh colours are display colours: decoded once per vertex rather than per pixel.
    vs_out.Albedo = pow(modelColor, vec3(gamma));
    gl_Position = projection * view * worldPos;
}
