#version 330 core
// Night scene pass: the mesh colour under the coloured point lights of the hearts and diamonds
// and the moonlight into the HDR target. Lit ground does not bloom: only the burning things (the
// sun, the moon, the hearts and diamonds) glow, so the glow lies where they are drawn and the blur
// need not shade the rest of the screen: what does not burn leaves the bright image at the
// night's clear colour, as the sky does, so the glow is the same whatever lies around it.
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

in VS_OUT {
    vec3 FragPos;
    vec3 Normal;
    vec2 TexCoords;
    flat vec3 Albedo;
    vec3 Lighting;
    vec3 Moonlight;
    float Facing;
} fs_in;

uniform float opacity = 1.0;  // below 1 while the object is see-through
uniform vec3 Color;  // emission added on top of the lighting

// By night the eye sees brightness but little colour: the moon and the sky light only the mesh
// colour's luminance, so the planet reads cool and dim; the hearts' and diamonds' lights keep a
// part of the colours they fall on, so their pools read warm red and cool blue on any ground.
const float colourSeen = 0.4;
float luminance(vec3 colour) { return dot(colour, vec3(0.2126, 0.7152, 0.0722)); }

void main()
{
    float grey = luminance(fs_in.Albedo);
    vec3 colour = mix(vec3(grey), fs_in.Albedo, colourSeen) * fs_in.Lighting + grey * fs_in.Moonlight + Color;
    FragColor = vec4(colour, opacity);
    BrightColor = vec4(0.0, 0.0, 0.1, 1.0);
}
