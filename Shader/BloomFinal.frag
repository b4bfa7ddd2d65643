#version 330 core
// Night composite: the HDR scene plus, when bloom is on, its blurred bright parts, through the
// game's tone curve at the night's exposure.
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

// The game's tone curve (Hejl and Burgess-Dawson's filmic fit): any HDR value stays below white,
// and the result is already gamma-encoded for the display (the fit includes the 1/2.2 power).
vec3 toneMap(vec3 colour)
{
    vec3 x = max(vec3(0.0), colour * (exposure * nightExposure) - 0.004);
    return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);
}

void main()
{
    vec3 glow = max(texture(bloomBlur, TexCoords).rgb - glowFloor, 0.0);
    vec3 colour = texture(scene, TexCoords).rgb + glow * float(bloom);
    FragColor = vec4(toneMap(colour), 1.0);
}
