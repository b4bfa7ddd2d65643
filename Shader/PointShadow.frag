#version 330 core
#extension GL_ARB_texture_gather : require
// Day lit pass with cube-map shadows: Blinn-Phong from the mesh colour under the point light at
// lightPos, soft shadows filtered from the distance cube, and the game's tone curve.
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
uniform samplerCube depthMap;  // distances from the light over far_plane, compared here
uniform float far_plane;

const float ambientStrength = 0.25;
const float lightStrength = 1.50;
const float specularStrength = 0.35;
const float exposure = 1.0;
// Light wrapped past the terminator, as in the directional pass.
const float wrap = 0.3;
const float faceSize = 1024.0;  // texels across a face of the cube
// What the comparisons forgive beyond the receiver's own plane, in units of distance: the depth
// pass stores the same planes, so only rounding and the planes' bends at triangle edges are left.
const float distanceBias = 0.02;
// Steeper than this to the light (about 70 degrees), in distance per texel across, the plane's
// slope is not trusted further: faces seen that edge-on are shaded by the wrapped light's falloff.
const float steepestSlope = 2.75;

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

// The face of the cube a ray from the light falls on, as the sampler picks it: the major axis
// (its sign included) and the directions of the face's s and t coordinates.
struct Face {
    vec3 major;
    vec3 s;
    vec3 t;
};

Face faceOf(vec3 ray)
{
    vec3 a = abs(ray);
    vec3 side = sign(ray);
    bool alongX = a.x >= a.y && a.x >= a.z;
    bool alongY = !alongX && a.y >= a.z;
    Face face;
    face.major = alongX ? vec3(side.x, 0.0, 0.0) : (alongY ? vec3(0.0, side.y, 0.0) : vec3(0.0, 0.0, side.z));
    face.s = alongX ? vec3(0.0, 0.0, -side.x) : (alongY ? vec3(1.0, 0.0, 0.0) : vec3(side.z, 0.0, 0.0));
    face.t = alongX ? vec3(0.0, -1.0, 0.0) : (alongY ? vec3(0.0, 0.0, side.y) : vec3(0.0, -1.0, 0.0));
    return face;
}

// Which of the four texels of one gather do not block the light. Each texel's ray (major 1, s and
// t its place on the face from -1 to 1) meets the receiver's plane at some distance: the stored
// distance must not be nearer than that. plane: the plane's normal on the face's axes (major, s,
// t), scaled so that the plane lies where dot(ray, plane) = 1. Gather order: (0, 1), (1, 1),
// (1, 0), (0, 0) in (s, t).
vec4 litTexels(Face face, vec2 corner, vec3 plane, float distance)
{
    vec4 stored = textureGather(depthMap, face.major + corner.x * face.s + corner.y * face.t) * far_plane;
    const float texel = 2.0 / faceSize;
    vec4 s = corner.x + texel * vec4(-0.5, 0.5, 0.5, -0.5);
    vec4 t = corner.y + texel * vec4(0.5, 0.5, -0.5, -0.5);
    vec4 along = plane.x + s * plane.y + t * plane.z;
    vec4 reach = sqrt(1.0 + s * s + t * t) / max(along, 1e-3);
    // A plane that steep to the light is not followed further: its own depths then read as
    // nearer than itself a texel away.
    float steepest = distance * texel * steepestSlope;
    reach = clamp(reach, distance - steepest, distance + steepest);
    // A texel the depth pass left clear holds nothing, however far the plane runs past far_plane.
    return max(step(reach - distanceBias, stored), step(far_plane, stored));
}

// Fraction of the light that gets through, 0 dark to 1 lit: the four texels of the face around
// the ray, each compared on its own with the receiver's plane, blended with bilinear weights over
// the texel square; one gather reads all four. The corners' ramp (see the vertex stage) keeps the
// edge from spreading wide close up, and saturates it where the map does not decide.
float lightPassing()
{
    vec3 ray = fs_in.FromLight.xyz;
    // The receiver's plane, from how the ray changes between neighbouring pixels.
    vec3 normal = cross(dFdx(ray), dFdy(ray));
    Face face = faceOf(ray);
    float major = dot(ray, face.major);
    vec3 onFace = vec3(1.0, dot(ray, face.s) / major, dot(ray, face.t) / major);
    vec3 plane = vec3(dot(normal, face.major), dot(normal, face.s), dot(normal, face.t));
    // Scaled so the point itself, major units along the axis, lies on the plane.
    plane /= dot(onFace, plane) * major;
    vec2 t = (onFace.yz * 0.5 + 0.5) * faceSize - 0.5;
    vec2 base = floor(t);
    vec2 f = t - base;
    // The gather at the corner between the four texel squares.
    vec4 lit = litTexels(face, (base + 1.0) / faceSize * 2.0 - 1.0, plane, length(ray));
    float filtered = mix(mix(lit.w, lit.z, f.x), mix(lit.x, lit.y, f.x), f.y);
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
    // The ground's triangles no shadow can reach this frame are drawn by a second program made from
    // this file with SURELY_LIT defined: they skip the map, the bulk of the pass's cost.
#ifdef SURELY_LIT
    float lit = 1.0;
#else
    float lit = lightPassing();
#endif

    vec3 colour = fs_in.Albedo * ambientStrength
                + lit * lightStrength * (fs_in.Albedo * diffuse + vec3(specularStrength * specular));
    FragColor = vec4(toneMap(colour), opacity);
}
