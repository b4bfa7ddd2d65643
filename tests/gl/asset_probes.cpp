// Probes for the asset and geometry tests (see asset_probes.h).
#include "asset_probes.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "gl_env.h"

namespace {

// A fresh name is either above every live one or the lowest free one, depending on the
// driver's allocator; scanning well past it finds every object a test process makes.
constexpr GLuint nameScanMargin = 65536;

// Collects every name from 1 up to the probe plus the margin that isObject reports as live. The
// probe itself is left out, since the caller generated it only to find where fresh names start.
// For example, a probe of 40 scans names 1 to 65575.
std::set<GLuint> liveNames(GLboolean(GLAPIENTRY* isObject)(GLuint), GLuint probe)
{
    std::set<GLuint> names;
    for (GLuint name = 1; name < probe + nameScanMargin; ++name)
        if (name != probe && isObject(name))
            names.insert(name);
    return names;
}

// Reads all three attributes into an output, so locations 0, 1 and 2 must all be fed. The fragment
// shader multiplies that value by zero, so only modelColor shows.
const char* layoutVertexSource = R"(#version 330 core
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
layout (location = 2) in vec2 aTexCoords;
uniform mat4 model;
out vec3 keep;
void main() {
    keep = aNormal + vec3(aTexCoords, 0.0);
    gl_Position = model * vec4(aPos, 1.0);
}
)";

const char* layoutFragmentSource = R"(#version 330 core
in vec3 keep;
out vec4 FragColor;
uniform vec3 modelColor;
void main() { FragColor = vec4(modelColor + 0.0 * keep, 1.0); }
)";

// Writes the low 32 bits of value as four bytes, most significant first. For example, 13 becomes
// 00 00 00 0D.
void appendBigEndian(std::string& out, uLong value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// A PNG chunk is the data's length, then the four-letter type and the data, then a CRC-32 taken
// over type and data together but not the length.
void appendChunk(std::string& out, const char* type, const std::string& data)
{
    appendBigEndian(out, data.size());
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    const auto* bytes = reinterpret_cast<const Bytef*>(typed.data());
    appendBigEndian(out, crc32(0L, bytes, static_cast<uInt>(typed.size())));
}

} // namespace

// Generates a throwaway vertex array so its name marks where the driver hands out names, scans
// round it, then deletes it. Comparing two such sets with newNames shows the arrays a step
// created.
std::set<GLuint> liveVertexArrays()
{
    GLuint probe = 0;
    glGenVertexArrays(1, &probe);
    std::set<GLuint> names = liveNames(glIsVertexArray, probe);
    glDeleteVertexArrays(1, &probe);
    return names;
}

std::set<GLuint> liveBuffers()
{
    GLuint probe = 0;
    glGenBuffers(1, &probe);
    std::set<GLuint> names = liveNames(glIsBuffer, probe);
    glDeleteBuffers(1, &probe);
    return names;
}

std::set<GLuint> newNames(const std::set<GLuint>& before, const std::set<GLuint>& after)
{
    std::set<GLuint> added;
    // Both sets are ordered, as set_difference needs. Names freed between the two scans are not
    // reported.
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::inserter(added, added.end()));
    return added;
}

GLuint primitivesDrawn(const std::function<void()>& fn)
{
    GLuint query = 0;
    glGenQueries(1, &query);
    // Reading GL_QUERY_RESULT below waits until every primitive fn issued has been counted.
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    fn();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint count = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    return count;
}

GLint bufferSize(GLenum target, GLuint buffer)
{
    GLint size = -1;
    // The buffer stays bound to target afterwards. size stays -1 if the query sets nothing.
    glBindBuffer(target, buffer);
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    return size;
}

std::vector<unsigned char> bufferBytes(GLenum target, GLuint buffer)
{
    std::vector<unsigned char> bytes(static_cast<std::size_t>(bufferSize(target, buffer)));
    // Reads from the buffer that bufferSize just bound to target.
    glGetBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
    return bytes;
}

void clearGlErrors()
{
    // glGetError returns one queued error per call, so this loops until the queue is empty and
    // later checks see only new errors.
    while (glGetError() != GL_NO_ERROR) {
    }
}

Shader& layoutShader()
{
    // Built once, on the first call, from sources written into a scratch directory, because Shader
    // takes file paths. Later calls return the same object.
    static Shader shader = [] {
        const std::string dir = scratchDirectory("layout-shader");
        writeFile(dir + "/layout.vert", layoutVertexSource);
        writeFile(dir + "/layout.frag", layoutFragmentSource);
        return Shader((dir + "/layout.vert").c_str(), (dir + "/layout.frag").c_str());
    }();
    return shader;
}

void writePng(const std::string& path, int width, int height, int channels,
              const std::vector<unsigned char>& pixels)
{
    const char colourTypes[] = {0, 0, 4, 2, 6};  // by channel count
    std::string header;
    appendBigEndian(header, static_cast<uLong>(width));
    appendBigEndian(header, static_cast<uLong>(height));
    header += {8, colourTypes[channels], 0, 0, 0};  // bit depth, colour type, deflate, filter, no interlace

    // Every row starts with filter byte 0 (none).
    std::string raw;
    // Each raw row is one filter byte, then width times channels bytes taken from pixels in order.
    // pixels must hold height such rows.
    const std::size_t rowBytes = static_cast<std::size_t>(width * channels);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.append(reinterpret_cast<const char*>(pixels.data()) + y * rowBytes, rowBytes);
    }
    // compressBound leaves room for the worst case. compress writes the real size back into
    // packedSize, which then trims packed.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(packedSize);

    std::string png = "\x89PNG\r\n\x1a\n";
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", "");
    writeFile(path, png);
}

std::vector<unsigned char> patternPixels(int width, int height, int channels)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * channels));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(17 + 37 * i);
    return pixels;
}
