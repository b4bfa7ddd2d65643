// Probes for the asset and geometry tests: live OpenGL objects, primitives drawn, buffer
// contents, a small program with the game's vertex layout, and PNG files written by the test.
#pragma once

#include <GL/glew.h>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "assets/shader.h"

// Names of every vertex array / buffer that exists now (glGen'd names never bound do not count).
std::set<GLuint> liveVertexArrays();
std::set<GLuint> liveBuffers();
// Names in after that are not in before.
std::set<GLuint> newNames(const std::set<GLuint>& before, const std::set<GLuint>& after);

// Primitives the draw calls of fn generated (GL_PRIMITIVES_GENERATED).
GLuint primitivesDrawn(const std::function<void()>& fn);
GLint bufferSize(GLenum target, GLuint buffer);
std::vector<unsigned char> bufferBytes(GLenum target, GLuint buffer);
// Forgets errors left by earlier tests, so that a later glGetError speaks of this test only.
void clearGlErrors();

// Reads position at location 0, normal at 1, texture coordinates at 2; "model" moves the
// position, the fragment is "modelColor". Built once per process.
Shader& layoutShader();

// An 8-bit PNG with `channels` bytes a pixel (1 grey, 2 grey-alpha, 3 RGB, 4 RGBA), rows top first.
void writePng(const std::string& path, int width, int height, int channels,
              const std::vector<unsigned char>& pixels);
// width x height x channels bytes, every byte different from its neighbours.
std::vector<unsigned char> patternPixels(int width, int height, int channels);
