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

// The scene target is drawn without multisampling, so its edges are stairs. Four filtered
// lookups around the pixel (each the mean of four texels) give the direction in which the
// brightness changes; the pixel is then averaged with six lookups along the edge, up to nine and
// a half pixels either way, which turns the stairs of a long, shallow edge into ramps, much as
// multisampling would. Off the edges the change is nil and the pixel stays as it is. (Following
// each edge to the ends of its stair, as console edge filters do, gave a cleaner ramp but cost
// four times as much here: a software renderer runs the search on every pixel.)
vec3 edgeSmoothed()
{
    vec2 texel = 1.0 / vec2(textureSize(scene, 0));
    vec3 centre = texture(scene, TexCoords).rgb;
    float nw = seenAt(TexCoords + vec2(-0.5, 0.5) * texel);
    float ne = seenAt(TexCoords + vec2(0.5, 0.5) * texel);
    float sw = seenAt(TexCoords + vec2(-0.5, -0.5) * texel);
    float se = seenAt(TexCoords + vec2(0.5, -0.5) * texel);
    vec2 change = vec2(ne + se - nw - sw, nw + ne - sw - se);
    float strength = length(change);
    vec2 along = vec2(-change.y, change.x) / max(strength, 1e-5);
    vec3 sum = centre;
    for (int i = 1; i <= 3; ++i) {
        float reach = float(i * i) + 0.5;  // 1.5, 4.5 and 9.5 pixels either way
        sum += texture(scene, TexCoords + along * (reach * texel)).rgb
             + texture(scene, TexCoords - along * (reach * texel)).rgb;
    }
    float edge = smoothstep(0.02, 0.12, strength);
    return mix(centre, sum / 7.0, edge);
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
