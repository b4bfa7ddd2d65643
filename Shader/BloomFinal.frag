#version 330 core
#extension GL_ARB_gpu_shader5 : enable
// Night composite: the HDR scene, smoothed along its edges, plus, when bloom is on, its blurred
// bright parts, through the game's tone curve at the night's exposure.
out vec4 FragColor;

in vec2 TexCoords;

uniform sampler2D scene;
uniform sampler2D bloomBlur;
uniform int bloom;  // 1: add the blurred bright parts
uniform float exposure;

// The night is seen with the eye's night exposure: the sky's clear colour (a blue of 0.1) comes
// out darker than the day's sky, lit ground dim, and only the glowing things near white.
const float nightExposure = 0.12;
// The bright target starts every frame at the night's clear colour, a faint blue that the blur
// spreads evenly over the sky; only what rises above it is glow. (Taken from the blue alone, so a
// teal glow's green is not held back at its faint edge, where it would leave a blue fringe.)
const vec3 glowFloor = vec3(0.0, 0.0, 0.1);
// How the glow shows. It is laid over the toned picture like light on a screen, towards its own
// colour: a halo keeps its hue from core to edge and fades smoothly into the dark sky instead of
// stopping where the tone curve's toe would cut it. It rises with the glow's strength but never
// past about half its colour, so the burning thing inside stays the brightest part of its halo.
const float glowStrength = 2.0;
const float glowMost = 0.5;
// Pixels from the pixel to each of the two lookups along an edge.
const float edgeReach = 7.5;

// The game's tone curve (Hejl and Burgess-Dawson's filmic fit): any HDR value stays below white,
// and the result is already gamma-encoded for the display (the fit includes the 1/2.2 power).
vec3 toneMap(vec3 colour)
{
    vec3 x = max(vec3(0.0), colour * (exposure * nightExposure) - 0.004);
    return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);
}

// One channel of the four texels around a corner between pixels, in a gather's order. A driver
// without gathers reads the same four texels one by one, at their centres.
#ifdef GL_ARB_gpu_shader5
#define channelAround(corner, channel) textureGather(scene, corner, channel)
#else
vec4 channelAround(vec2 corner, int channel)
{
    vec2 halfTexel = 0.5 / vec2(textureSize(scene, 0));
    return vec4(texture(scene, corner + vec2(-halfTexel.x, halfTexel.y))[channel],
                texture(scene, corner + halfTexel)[channel],
                texture(scene, corner + vec2(halfTexel.x, -halfTexel.y))[channel],
                texture(scene, corner - halfTexel)[channel]);
}
#endif

// The brightness of the four texels around a corner between pixels, as the eye sees them: all
// three channels, so the red hearts, the blue diamonds and the dark outlines against them have
// edges as well as the green land.
vec4 seenAround(vec2 corner)
{
    vec4 luma = 0.2126 * channelAround(corner, 0) + 0.7152 * channelAround(corner, 1) + 0.0722 * channelAround(corner, 2);
    vec4 seen = luma * (exposure * nightExposure);
    return seen / (1.0 + seen);
}

// The scene target is drawn without multisampling, so its edges are stairs. Gathers of the
// brightness at the pixel's lower-left and upper-right corners read the pixel and six of its
// eight neighbours; from them comes the
// direction in which the brightness changes. On an edge the pixel is averaged with two lookups
// along it, which turns the stairs of the limb, the shores and the items into ramps. Off the
// edges the change is nil and the pixel stays as it is. The three are averaged as the eye sees
// them, after the tone curve: averaged before it, the sun's or a heart's stairs against the dark
// would stay stairs, since the curve turns a third of their brightness into nearly all of it.
// (A software renderer runs every lookup on every pixel, edge or not: six gathers and two
// lookups here.) Returns the toned colour.
vec3 edgeSmoothed(vec3 centre)
{
    vec2 texel = 1.0 / vec2(textureSize(scene, 0));
    // A gather returns the texels around its corner in the order (-x,+y), (+x,+y), (+x,-y),
    // (-x,-y): at the lower-left corner left, pixel, below, below-left; at the upper-right corner
    // above, above-right, right, pixel. Each difference spans two pixels on a line through the
    // pixel, two of them per axis, as the four filtered lookups measured it.
    vec4 low = seenAround(TexCoords - 0.5 * texel);
    vec4 high = seenAround(TexCoords + 0.5 * texel);
    vec2 change = vec2(high.z + high.y - low.x - low.w, high.x + high.y - low.z - low.w);
    float strength = length(change);
    vec2 along = vec2(-change.y, change.x) / max(strength, 1e-5);
    vec2 reach = along * (edgeReach * texel);
    vec3 toned = toneMap(centre);
    vec3 sum = toned + toneMap(texture(scene, TexCoords + reach).rgb) + toneMap(texture(scene, TexCoords - reach).rgb);
    float edge = smoothstep(0.02, 0.12, strength);
    return mix(toned, sum / 3.0, edge);
}

void main()
{
    // Lookups at the pixel itself read one texel, without filtering.
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec3 colour = texelFetch(scene, pixel, 0).rgb;
    vec3 toned = edgeSmoothed(colour);
    vec3 glow = max(texelFetch(bloomBlur, pixel, 0).rgb - glowFloor, 0.0);
    vec3 seen = glowMost * (1.0 - exp(-glowStrength * glow));
    // On a glowing thing itself, already near white, the glow is held back so its facets keep their
    // shading; it lies on the dark around it. Told from the smoothed colour (the curve takes 0.05
    // to 0.25 and 0.5 to 0.73), so the line where the glow starts is as smooth as the edge.
    float brightest = max(toned.r, max(toned.g, toned.b));
    float heldBack = 1.0 - smoothstep(0.245, 0.73, brightest);
    FragColor = vec4(toned + (1.0 - toned) * seen * (heldBack * float(bloom)), 1.0);
}
