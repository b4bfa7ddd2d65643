#version 330 core
// Heads-up text: one glyph quad in window pixels, with where its cell lies in the glyph atlas,
// its colour, and whether and in what colour its ring is drawn.
layout (location = 0) in vec4 vertex;        // xy: position in pixels, zw: across the quad, 0..1
layout (location = 1) in vec4 atlasRect;     // the quad's corners in the atlas: top-left, bottom-right
layout (location = 2) in vec4 colourAndRing; // rgb: the letter's colour, a: 1 when ringed
layout (location = 3) in vec3 ringColour;

out vec2 TexCoords;
flat out vec4 CellInside;
flat out vec4 LetterColour;
flat out vec3 RingColour;

uniform mat4 projection;

void main()
{
    vec4 position = projection * vec4(vertex.xy, 0.0, 1.0);
    // The text lies on the near plane, in front of whatever depth the frame left behind
    // (the night composite's full-screen quad sits at mid depth and would hide it).
    gl_Position = vec4(position.xy, -position.w, position.w);
    TexCoords = mix(atlasRect.xy, atlasRect.zw, vertex.zw);
    CellInside = atlasRect;
    LetterColour = colourAndRing;
    RingColour = ringColour;
}
