#version 330 core
// Night composite: the HDR scene plus, when bloom is on, its blurred bright parts, tone-mapped
// with the exposure and gamma-corrected, the same curve the day path applies.
out vec4 FragColor;

in vec2 TexCoords;

uniform sampler2D scene;
uniform sampler2D bloomBlur;
uniform int bloom;  // 1: add the blurred bright parts
uniform float exposure;

const float gamma = 2.2;

void main()
{
    vec3 colour = texture(scene, TexCoords).rgb + texture(bloomBlur, TexCoords).rgb * float(bloom);
    vec3 mapped = vec3(1.0) - exp(-colour * exposure);
    FragColor = vec4(pow(mapped, vec3(1.0 / gamma)), 1.0);
}
