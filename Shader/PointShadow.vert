#version 330 core
// Day lit pass (cube-map shadows): per corner the unit normal, the Blinn-Phong halfway vector, the
// ray from the light and how squarely the corner faces it, and the mesh colour in linear light; the
// pixels only interpolate them (every covered sample runs the pixel stage here, hidden or not).
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
layout (location = 2) in vec2 aTexCoords;

out VS_OUT {
    vec3 Normal;     // unit normal at the corner
    vec3 Halfway;    // unit halfway vector between the light and the eye at the corner
    vec4 FromLight;  // xyz: the ray from the light; w: cosine of the normal to the light
    vec2 TexCoords;
    flat vec3 Albedo;
} vs_out;
// How the lit pass turns the filtered answer into light: lit = answer * x + y, clamped.
out vec2 ShadowRamp;

uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;
uniform vec3 modelColor;
uniform vec3 lightPos;
uniform vec3 viewPos;
uniform int shadowsOn;
uniform float far_plane;

const float gamma = 2.2;
// A cube face spans 90 degrees on 1024 texels: one texel is 2 / 1024 of the distance.
const float texelAngle = 2.0 / 1024.0;
// Half the window's height in pixels: with the projection's vertical scale, the pixels one unit
// covers at a view distance of one.
const float halfHeight = 400.0;
// How wide the shadow's edge is drawn on screen at most, in pixels.
const float edgePixels = 6.0;

void main()
{
    vec4 worldPos = model * vec4(aPos, 1.0);
    // Uniform scale only: the model's 3x3 part carries normals once renormalised.
    vec3 normal = normalize(mat3(model) * aNormal);
    vec3 toLight = normalize(lightPos - worldPos.xyz);
    vs_out.Normal = normal;
    vs_out.Halfway = normalize(toLight + normalize(viewPos - worldPos.xyz));
    vs_out.TexCoords = aTexCoords;
    // The ray from the light, for the shadow lookup: it is linear over a triangle, so the pixels
    // take it interpolated, and from its change between them they know the receiver's plane. The
    // lookup steps off the surface along its normal, up to the filter's reach where the light
    // grazes it: the player's back, almost edge-on to the light, would otherwise read the
    // shoulders' depths a texel away as a dark notch under the collar.
    float facing = dot(normal, toLight);
    float texel = length(worldPos.xyz - lightPos) * texelAngle;
    vec3 lookup = worldPos.xyz + normal * (2.0 * texel * (1.0 - clamp(facing, 0.0, 1.0)));
    vs_out.FromLight = vec4(lookup - lightPos, facing);

    // The filter's ramp spans a cube texel, some 0.06 units at the player's feet: seen close up
    // a blurred blob. It is steepened around its middle until it spans at most edgePixels on
    // screen, from how many pixels a texel covers here (the distance to the eye and how obliquely
    // the eye sees the surface). Far off the answer stays as filtered.
    vec4 clipPos = projection * view * worldPos;
    float lightDistance = length(worldPos.xyz - lightPos);
    float seen = abs(dot(normal, normalize(viewPos - worldPos.xyz)));
    float rampPixels = texel * projection[1][1] * halfHeight / clipPos.w * seen;
    float steepness = max(rampPixels / edgePixels, 1.0);
    // Points the map does not decide are lit whatever it holds (a lift of steepness + 1): shadows
    // off, faces turned from the light, points beyond far_plane, where the cube holds nothing.
    // Here per corner, so the pixels pay for none of it.
    float undecided = float(shadowsOn == 0) + step(facing, 0.0) + step(far_plane, lightDistance);
    ShadowRamp = vec2(steepness, 0.5 - 0.5 * steepness + (steepness + 1.0) * undecided);
    // Mesh colours are display colours: decoded once per vertex rather than per pixel.
    vs_out.Albedo = pow(modelColor, vec3(gamma));
    gl_Position = clipPos;
}
