#version 330 core
// One colour faded by the shape's opacity; nothing at or past the horizon seen from the eye, so
// a ring beyond the limb never shows above it (also where no depth of the planet is at hand).
// The planet is not round (flat faces, valleys, seas), so its limb dips below a sphere's: ground
// seen at a grazing angle under about twelve degrees counts as past it. The second output leaves
// the bright image of the night target as it is.
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

in float opacity;
in vec3 worldPos;

uniform vec4 color;
uniform vec3 eye;

const float grazing = 0.2;  // the sine of the lowest angle at which ground shapes show

void main()
{
    if (dot(normalize(worldPos), normalize(eye - worldPos)) < grazing)
        discard;
    FragColor = vec4(color.rgb, color.a * opacity);
    BrightColor = vec4(0.0);
}
