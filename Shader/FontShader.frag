#version 330 core
// Heads-up text: the atlas's red channel is the letter's coverage, its green channel the
// coverage of the letter grown by its ring. One draw lays each letter over its own ring. A letter
// pixel takes the nearest depth and a ring pixel one a hair behind it, so with the depth test a
// later glyph's ring never covers an earlier glyph's letter, while a later letter still lands on
// an earlier ring.
in vec2 TexCoords;
flat in vec4 CellInside;
flat in vec4 LetterColour;
flat in vec3 RingColour;
out vec4 color;

uniform sampler2D text;
uniform vec3 textColor;  // tints the letters of one call; white for a batch of calls

const float ringDepth = 1.0 / 4096.0;

void main()
{
    // Lookups stay half a texel inside the quad's own cell, as if each glyph had a texture of its
    // own clamped at its edges: the filter never reads past the bitmap.
    vec2 halfTexel = 0.5 / vec2(textureSize(text, 0));
    vec2 inside = clamp(TexCoords, CellInside.xy + halfTexel, CellInside.zw - halfTexel);
    vec2 coverage = texture(text, inside).rg;
    float letter = coverage.r;
    float ring = coverage.g * LetterColour.a;  // a is 1 for ringed text, 0 for plain
    float alpha = letter + ring * (1.0 - letter);
    // Empty texels leave the picture (and the depth) alone, so the letters keep their shape
    // with blending off (F9) and a glyph's box never cuts into its neighbour's.
    if (alpha == 0.0)
        discard;
    vec3 fill = LetterColour.rgb * textColor;
    color = vec4((fill * letter + RingColour * (ring * (1.0 - letter))) / alpha, alpha);
    gl_FragDepth = letter > 0.0 ? 0.0 : ringDepth;
}
