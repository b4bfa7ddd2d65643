#version 330 core
// Heads-up text: one glyph quad in window pixels, with its texture coordinates.
layout (location = 0) in vec4 vertex; // xy: position in pixels, zw: texture coordinates
out vec2 TexCoords;

uniform mat4 projection;

void main()
{
    vec4 position = projection * vec4(vertex.xy, 0.0, 1.0);
    // The text lies on the near plane, in front of whatever depth the frame left behind
    // (the night composite's full-screen quad sits at mid depth and would hide it).
    gl_Position = vec4(position.xy, -position.w, position.w);
    TexCoords = vertex.zw;
}
