#version 330 core
// One colour faded by the shape's opacity; nothing past the horizon seen from the eye, so a ring
// beyond the limb never shows above it (also where no depth of the planet is at hand). The second
// output leaves the bright image of the night target as it is.
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

in float opacity;
in vec3 worldPos;

uniform vec4 color;
uniform vec3 eye;

void main()
{
    if (dot(worldPos, eye - worldPos) < 0.0)
        discard;
    FragColor = vec4(color.rgb, color.a * opacity);
    BrightColor = vec4(0.0);
}
