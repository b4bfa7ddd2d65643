#version 330 core
// Heads-up text: the atlas's red channel is the letter's coverage, its green channel the
// coverage of the letter grown by its ring. Rings are drawn first, then the letters over them, so
// no ring covers a neighbouring letter.
in vec2 TexCoords;
flat in vec4 CellInside;
flat in vec4 LetterColour;
flat in vec3 RingColour;
out vec4 color;

uniform sampler2D text;
uniform vec3 textColor;  // tints the letters of one call; white for a batch of calls
uniform int letters;     // 1: the letters; 0: the rings, drawn first from the same quads

void main()
{
    // Lookups stay half a texel inside the quad's own cell, as if each glyph had a texture of its
    // own clamped at its edges: the filter never reads past the bitmap.
    vec2 halfTexel = 0.5 / vec2(textureSize(text, 0));
    vec2 inside = clamp(TexCoords, CellInside.xy + halfTexel, CellInside.zw - halfTexel);
    vec2 coverage = texture(text, inside).rg;
    float isLetter = float(letters);
    float alpha = mix(coverage.g * LetterColour.a, coverage.r, isLetter);
    // Empty texels leave the picture (and the depth) alone, so the letters keep their shape
    // with blending off (F9) and a glyph's box never cuts into its neighbour's.
    if (alpha == 0.0)
        discard;
    color = vec4(mix(RingColour, LetterColour.rgb * textColor, isLetter), alpha);
}
