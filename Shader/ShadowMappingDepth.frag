#version 330 core
// Directional depth pass: only the depth is kept; the target has no colour buffer.

void main()
{
}
