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
// 0 by day. By night the shapes go into the night scene's target, which the composite shows
// through its tone curve at this exposure: their colour is taken back through that curve first,
// so a cue shows at night in the same colour as by day, not dimmed with the dark ground.
uniform float toneExposure;

const float grazing = 0.2;  // the sine of the lowest angle at which ground shapes show
const float brightestShown = 0.98;  // the curve reaches white only at infinity

// The value the composite's filmic curve, y = x (6.2 x + 0.5) / (x (6.2 x + 1.7) + 0.06) with
// x = value * exposure - 0.004, shows as `shown`: the positive root of its quadratic.
vec3 untoned(vec3 shown)
{
    vec3 y = min(shown, vec3(brightestShown));
    vec3 a = 6.2 * (1.0 - y);
    vec3 b = 0.5 - 1.7 * y;
    vec3 c = -0.06 * y;
    vec3 x = (-b + sqrt(b * b - 4.0 * a * c)) / (2.0 * a);
    return (x + 0.004) / toneExposure;
}

void main()
{
    if (dot(normalize(worldPos), normalize(eye - worldPos)) < grazing)
        discard;
    float alpha = color.a * opacity;
    // A see-through part by night: the dark scene under it adds next to nothing, so the blend
    // is taken to show alpha times the colour, and its value is the one the curve shows as that.
    vec3 rgb = toneExposure > 0.0 ? untoned(color.rgb * alpha) / max(alpha, 1e-3) : color.rgb;
    FragColor = vec4(rgb, alpha);
    BrightColor = vec4(0.0);
}
