#version 330 core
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
// spreads evenly over the whole picture; only what rises above that floor is glow.
const float glowFloor = 0.1;
// How much of the glow is added: the halo lies on the dark around a glowing thing; on the thing
// itself, already near white, it is held back so the facets keep their shading.
const float glowStrength = 2.2;

// The game's tone curve (Hejl and Burgess-Dawson's filmic fit): any HDR value stays below white,
// and the result is already gamma-encoded for the display (the fit includes the 1/2.2 power).
vec3 toneMap(vec3 colour)
{
    vec3 x = max(vec3(0.0), colour * (exposure * nightExposure) - 0.004);
    return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);
}

// Brightness as the eye sees it after the tone curve, enough to find edges by.
float seen(vec3 colour)
{
    float l = dot(colour, vec3(0.2126, 0.7152, 0.0722)) * (exposure * nightExposure);
    return l / (1.0 + l);
}

float seenAt(vec2 coords) { return seen(texture(scene, coords).rgb); }

// The scene target is drawn without multisampling, so its edges are stairs. Where the pixel and
// its eight neighbours say it lies on an edge, the edge is followed both ways along its run to
// where the step ends; the pixel is then read again across the edge by how far along the run it
// lies, which turns each stair into a ramp, as multisampling would. Pixels off any edge (most of
// the night) stop after five lookups.
vec3 edgeSmoothed()
{
    vec2 texel = 1.0 / vec2(textureSize(scene, 0));
    vec3 centre = texture(scene, TexCoords).rgb;
    float m = seen(centre);
    float n = seen(textureOffset(scene, TexCoords, ivec2(0, 1)).rgb);
    float s = seen(textureOffset(scene, TexCoords, ivec2(0, -1)).rgb);
    float e = seen(textureOffset(scene, TexCoords, ivec2(1, 0)).rgb);
    float w = seen(textureOffset(scene, TexCoords, ivec2(-1, 0)).rgb);
    float highest = max(max(max(n, s), max(e, w)), m);
    float range = highest - min(min(min(n, s), min(e, w)), m);
    if (range < max(0.03, 0.125 * highest))
        return centre;

    float ne = seen(textureOffset(scene, TexCoords, ivec2(1, 1)).rgb);
    float nw = seen(textureOffset(scene, TexCoords, ivec2(-1, 1)).rgb);
    float se = seen(textureOffset(scene, TexCoords, ivec2(1, -1)).rgb);
    float sw = seen(textureOffset(scene, TexCoords, ivec2(-1, -1)).rgb);
    // A lone pixel that stands out from all around it is blended towards them.
    float around = (2.0 * (n + s + e + w) + ne + nw + se + sw) / 12.0;
    float lone = smoothstep(0.0, 1.0, clamp(abs(around - m) / range, 0.0, 1.0));
    lone = lone * lone * 0.75;

    // The edge runs along x when the brightness changes most along y.
    float changeAlongY = abs(0.25 * nw - 0.5 * w + 0.25 * sw) + abs(0.5 * n - m + 0.5 * s)
                       + abs(0.25 * ne - 0.5 * e + 0.25 * se);
    float changeAlongX = abs(0.25 * nw - 0.5 * n + 0.25 * ne) + abs(0.5 * w - m + 0.5 * e)
                       + abs(0.25 * sw - 0.5 * s + 0.25 * se);
    bool runsAlongX = changeAlongY >= changeAlongX;
    float ahead = runsAlongX ? n : e;   // the neighbour across the edge on the positive side
    float behind = runsAlongX ? s : w;
    float gradientAhead = abs(ahead - m);
    float gradientBehind = abs(behind - m);
    bool otherSideAhead = gradientAhead >= gradientBehind;
    float other = otherSideAhead ? ahead : behind;
    float gradient = 0.25 * max(gradientAhead, gradientBehind);
    float middle = 0.5 * (m + other);

    vec2 across = runsAlongX ? vec2(0.0, texel.y) : vec2(texel.x, 0.0);
    across *= otherSideAhead ? 1.0 : -1.0;
    vec2 along = runsAlongX ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    // Walk the line halfway between this pixel's row and the other side's, both ways, until the
    // brightness there leaves the edge's middle: the ends of the run.
    vec2 start = TexCoords + 0.5 * across;
    vec2 back = start - along;
    vec2 forth = start + along;
    float endBack = seenAt(back) - middle;
    float endForth = seenAt(forth) - middle;
    const float stride[5] = float[](1.0, 1.5, 2.0, 4.0, 8.0);
    for (int i = 0; i < 5; ++i) {
        bool backDone = abs(endBack) >= gradient;
        bool forthDone = abs(endForth) >= gradient;
        if (backDone && forthDone)
            break;
        if (!backDone) {
            back -= along * stride[i];
            endBack = seenAt(back) - middle;
        }
        if (!forthDone) {
            forth += along * stride[i];
            endForth = seenAt(forth) - middle;
        }
    }
    float toBack = runsAlongX ? TexCoords.x - back.x : TexCoords.y - back.y;
    float toForth = runsAlongX ? forth.x - TexCoords.x : forth.y - TexCoords.y;
    bool backNearer = toBack < toForth;
    float nearestEnd = backNearer ? endBack : endForth;
    // Only the end whose step goes the other way from this pixel shapes the ramp.
    bool rampHere = (nearestEnd < 0.0) != (m - middle < 0.0);
    float offset = rampHere ? 0.5 - min(toBack, toForth) / (toBack + toForth) : 0.0;
    offset = max(offset, lone);
    return texture(scene, TexCoords + across * offset).rgb;
}

void main()
{
    vec3 colour = edgeSmoothed();
    vec3 glow = max(texture(bloomBlur, TexCoords).rgb - glowFloor, 0.0);
    float brightest = max(colour.r, max(colour.g, colour.b)) * (exposure * nightExposure);
    float heldBack = 1.0 - smoothstep(0.05, 0.5, brightest);
    colour += glow * (glowStrength * heldBack * float(bloom));
    FragColor = vec4(toneMap(colour), 1.0);
}
