#version 330 core
// Directional depth pass: every object seen from the shadow light's orthographic box.
layout (location = 0) in vec3 aPos;

uniform mat4 lightSpaceMatrix;
uniform mat4 model;

// The sun and moon circle some 42 units out, near the light itself: they belong to the sky and
// cast no shadow on the planet. Everything standing on the planet is placed within 20 units.
const float skyDistance = 30.0;
// A point beyond the light's box: triangles made of it are clipped away whole.
const vec4 nowhere = vec4(2.0, 2.0, 2.0, 1.0);

void main()
{
    bool inSky = length(model[3].xyz) > skyDistance;
    gl_Position = inSky ? nowhere : lightSpaceMatrix * model * vec4(aPos, 1.0);
}
