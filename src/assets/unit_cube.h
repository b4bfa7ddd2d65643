// The cube from -1 to 1 as a table of vertices: position, normal, texture coordinates (eight
// floats each); two counter-clockwise triangles per face, faces in the order -Z, +Z, -X, +X, -Y, +Y.
#pragma once

#include <GL/glew.h>

constexpr GLsizei unitCubeVertexCount = 36;
constexpr int unitCubeFloats = 8 * unitCubeVertexCount;
extern const float unitCubeVertices[unitCubeFloats];
