#version 330 core
#extension GL_ARB_texture_gather : require
// Day lit pass with directional shadows: Blinn-Phong from the mesh colour under the light at
// lightPos, soft shadows filtered from the map's depths, and the game's tone curve.
out vec4 FragColor;

in VS_OUT {
    vec3 Normal;
    vec3 Halfway;
    vec4 ShadowCoords;
    vec2 TexCoords;
    flat vec3 Albedo;
} fs_in;
in float MapIgnored;

uniform float opacity = 1.0;  // below 1 while the object is see-through
uniform sampler2D shadowMap;  // the light's depths, compared here

// The light's box is 20 units wide on 1024 texels and 29 units deep.
const float mapSize = 1024.0;
const float boxWidth = 20.0;
const float boxDepth = 29.0;
// What the comparisons forgive beyond the receiver's own plane: the depth pass rasterises the
// same planes, so only rounding and the planes' bends at the triangles' edges are left.
const float depthBias = 0.01 / boxDepth;
// Steeper than this to the light (about 70 degrees) the plane's slope is not trusted further:
// faces seen that edge-on are shaded by the wrapped light's falloff anyway.
const float steepestSlope = 2.75 * boxWidth / boxDepth;

const float ambientStrength = 0.25;
const float lightStrength = 1.50;
const float specularStrength = 0.35;
// Light wrapped past the terminator: the lit side fades into the dark side over a band instead
// of stopping at the great circle square to the light.
const float wrap = 0.3;
const float exposure = 1.0;  // the night composite's default, so both paths match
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

// The receiver's depth in the map changes across the map by this much per unit of map
// coordinates: its plane, from how depth and map position change between neighbouring pixels.
vec2 depthSlope(vec3 p)
{
    vec3 dx = dFdx(p);
    vec3 dy = dFdy(p);
    float det = dx.x * dy.y - dx.y * dy.x;
    vec2 slope = vec2(dy.y * dx.z - dx.y * dy.z, dx.x * dy.z - dy.x * dx.z) / (abs(det) > 1e-12 ? det : 1e-12);
    float steep = length(slope);
    return steep > steepestSlope ? slope * (steepestSlope / steep) : slope;
}

// Which of the four texels of one gather do not block the light: each texel's depth against the
// receiver's plane continued to that texel's centre. at: the gathered square's lower-left texel
// relative to the point, in texels. Gather order: (0, 1), (1, 1), (1, 0), (0, 0).
vec4 litTexels(vec2 corner, vec2 at, float depth, vec2 slope)
{
    vec4 stored = textureGather(shadowMap, corner);
    vec4 du = at.x + vec4(0.0, 1.0, 1.0, 0.0);
    vec4 dv = at.y + vec4(1.0, 1.0, 0.0, 0.0);
    // A texel the depth pass left clear holds nothing, however far the plane runs past the box's
    // far side: without this the ground where the box ends wore a dark rim.
    return max(step(depth + (du * slope.x + dv * slope.y) / mapSize, stored), step(1.0, stored));
}

// Fraction of the light that gets through, 0 dark to 1 lit: the 4 x 4 texels around the point,
// each compared on its own, averaged over a square two texels wide centred on the point (a box
// over the texels' squares, so a texel half in it counts half). The answer moves smoothly as the
// point moves, and a shadow's outline running along the map's stairs comes out straight. Outside
// the box the border reads as the farthest depth, which blocks nothing.
float lightPassing()
{
    vec3 p = fs_in.ShadowCoords.xyz;
    vec2 slope = depthSlope(p);
    float depth = p.z - depthBias;
    vec2 t = p.xy * mapSize - 0.5;
    vec2 base = floor(t);
    vec2 f = t - base;
    // The box's share of each of the four columns (and rows) of texels, base - 1 to base + 2.
    vec4 wx = vec4(max(0.5 - f.x, 0.0), min(1.5 - f.x, 1.0), min(f.x + 0.5, 1.0), max(f.x - 0.5, 0.0)) * 0.5;
    vec4 wy = vec4(max(0.5 - f.y, 0.0), min(1.5 - f.y, 1.0), min(f.y + 0.5, 1.0), max(f.y - 0.5, 0.0)) * 0.5;
    vec2 at = base - t;  // the texel base's centre relative to the point
    vec4 lowLeft = litTexels((base + vec2(0.0, 0.0)) / mapSize, at - 1.0, depth, slope);
    vec4 lowRight = litTexels((base + vec2(2.0, 0.0)) / mapSize, at + vec2(1.0, -1.0), depth, slope);
    vec4 upLeft = litTexels((base + vec2(0.0, 2.0)) / mapSize, at + vec2(-1.0, 1.0), depth, slope);
    vec4 upRight = litTexels((base + vec2(2.0, 2.0)) / mapSize, at + 1.0, depth, slope);
    // Each gather's texels weighted by their column and row shares.
    float lit = dot(lowLeft, vec4(wx.x, wx.y, wx.y, wx.x) * vec4(wy.y, wy.y, wy.x, wy.x))
              + dot(lowRight, vec4(wx.z, wx.w, wx.w, wx.z) * vec4(wy.y, wy.y, wy.x, wy.x))
              + dot(upLeft, vec4(wx.x, wx.y, wx.y, wx.x) * vec4(wy.w, wy.w, wy.z, wy.z))
              + dot(upRight, vec4(wx.z, wx.w, wx.w, wx.z) * vec4(wy.w, wy.w, wy.z, wy.z));
    return min(lit + MapIgnored, 1.0);
}

void main()
{
    // The corners' unit vectors, interpolated, are a little short between them: one square root
    // puts the highlight's cosine right.
    vec3 normal = fs_in.Normal;
    vec3 halfway = fs_in.Halfway;
    float cosine = dot(normal, halfway) * inversesqrt(dot(normal, normal) * dot(halfway, halfway));

    float facing = fs_in.ShadowCoords.w;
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
