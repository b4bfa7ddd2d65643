// Geometry built in code: the full-screen quad, the wooden crate, and a mesh drawn in part.
#pragma once

#include <GL/glew.h>

#include "assets/mesh.h"
#include "assets/shader.h"

// A triangle strip over the whole viewport, texture coordinates at location 1.
void renderQuad();
// The crate at (-20, -20, 0) times the object scale, wood on unit 0; leaves unit 1 active.
void drawCrate(Shader& shader);
// A vertex array over the mesh's own vertices with an element buffer of its own (empty), for
// drawing a chosen part of its triangles; the caller fills and later deletes both.
void makeMeshSubset(const Mesh& mesh, GLuint& vertexArray, GLuint& elements);
