#version 330 core
// What the inset shows of a render target, or a marker's own colour.
in vec3 colour;
in vec2 place;
out vec4 FragColor;

// 0: the marker's colour; 1: a depth image in grey; 2: the six faces of a depth cube, unfolded;
// 3: an HDR colour image through the night's tone curve.
uniform int kind;
uniform sampler2D picture;
uniform samplerCube cube;
uniform float exposure;  // the night composite's, for kind 3
uniform vec2 depthRange; // the depths shown from black to white, for kinds 1 and 2

const float nightExposure = 0.12;
const vec3 panel = vec3(0.02, 0.03, 0.08);  // the frame round the picture, as the help's panel

vec3 toneMap(vec3 hdr)
{
    vec3 x = max(vec3(0.0), hdr * (exposure * nightExposure) - 0.004);
    return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);
}

vec3 grey(float depth)
{
    return vec3(clamp((depth - depthRange.x) / (depthRange.y - depthRange.x), 0.0, 1.0));
}

// The cube unfolded as seen from the light, a cross four faces wide and three high: along the
// middle -X, -Z, +X, +Z, turning right; +Y above -Z and -Y below it. Each cell's direction is its
// face's axis plus its right and up axes scaled by where in the cell the pixel lies, so the edges
// of neighbouring cells meet.
vec4 unfolded(vec2 at)
{
    vec2 grid = at * vec2(4.0, 3.0);
    ivec2 cell = ivec2(min(floor(grid), vec2(3.0, 2.0)));
    vec2 inCell = fract(grid) * 2.0 - 1.0;
    vec3 facing;
    vec3 right;
    vec3 up = vec3(0.0, 1.0, 0.0);
    if (cell.y == 1) {
        if (cell.x == 0) { facing = vec3(-1.0, 0.0, 0.0); right = vec3(0.0, 0.0, -1.0); }
        else if (cell.x == 1) { facing = vec3(0.0, 0.0, -1.0); right = vec3(1.0, 0.0, 0.0); }
        else if (cell.x == 2) { facing = vec3(1.0, 0.0, 0.0); right = vec3(0.0, 0.0, 1.0); }
        else { facing = vec3(0.0, 0.0, 1.0); right = vec3(-1.0, 0.0, 0.0); }
    } else if (cell.x == 1) {
        right = vec3(1.0, 0.0, 0.0);
        facing = cell.y == 2 ? vec3(0.0, 1.0, 0.0) : vec3(0.0, -1.0, 0.0);
        up = cell.y == 2 ? vec3(0.0, 0.0, 1.0) : vec3(0.0, 0.0, -1.0);
    } else {
        return vec4(panel, 1.0);  // the corners beside the cross
    }
    vec3 direction = facing + inCell.x * right + inCell.y * up;
    return vec4(grey(texture(cube, direction).r), 1.0);
}

void main()
{
    // The quad reaches a little beyond the picture: that edge is its frame.
    bool inside = all(greaterThanEqual(place, vec2(0.0))) && all(lessThanEqual(place, vec2(1.0)));
    if (kind != 0 && !inside)
        FragColor = vec4(panel, 1.0);
    else if (kind == 0)
        FragColor = vec4(colour, 1.0);
    else if (kind == 1)
        FragColor = vec4(grey(texture(picture, place).r), 1.0);
    else if (kind == 2)
        FragColor = unfolded(place);
    else
        FragColor = vec4(toneMap(texture(picture, place).rgb), 1.0);
}
