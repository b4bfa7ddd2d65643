// Model import on fixture files written by the test: the node walk, vertices, the box and
// radius, material colours, the per-model texture cache, and files that cannot be imported.
#include <gtest/gtest.h>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "asset_probes.h"
#include "assets/model.h"
#include "gl_env.h"

namespace {

// A cube of side 2 about the origin: six quads, each with its own normal and texture corners.
const char* cubeObj = R"(v -1 -1 -1
v 1 -1 -1
v 1 1 -1
v -1 1 -1
v -1 -1 1
v 1 -1 1
v 1 1 1
v -1 1 1
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 -1
vn 0 0 1
vn -1 0 0
vn 1 0 0
vn 0 -1 0
vn 0 1 0
f 1/1/1 4/4/1 3/3/1 2/2/1
f 5/1/2 6/2/2 7/3/2 8/4/2
f 1/1/3 5/2/3 8/3/3 4/4/3
f 2/1/4 3/2/4 7/3/4 6/4/4
f 1/1/5 2/2/5 6/3/5 5/4/5
f 4/1/6 8/2/6 7/3/6 3/4/6
)";

// Two triangles sharing two corners with identical attributes, then a bare quad.
const char* squareObj = R"(v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0.25 0.75
vn 0 0 1
o textured
f 1/1/1 2/1/1 3/1/1
f 1/1/1 3/1/1 4/1/1
o bare
f 1//1 2//1 3//1 4//1
)";

// One triangle with a normal, every coordinate positive.
const char* positiveObj = "v 1 2 3\nv 4 2 3\nv 1 5 6\nvn 0 0 1\nf 1//1 2//1 3//1\n";

// Materials: "a" and "b" both name shared.png as their diffuse map; "b" names it again as
// its specular map and another file as its ambient map.
const char* sharedMtl = R"(newmtl a
Kd 0.2 0.4 0.6
Ks 0.5 0.5 0.5
Ka 0.1 0.2 0.3
map_Kd shared.png
newmtl b
Kd 1 0 0
map_Kd shared.png
map_Ks shared.png
map_Ka other.png
)";

const char* sharedObj = R"(mtllib shared.mtl
v 0 0 0
v 1 0 0
v 0 1 0
vn 0 0 1
o one
usemtl a
f 1//1 2//1 3//1
o two
usemtl b
f 1//1 3//1 2//1
)";

// OBJ and glTF materials always carry a diffuse colour; a Doom 3 mesh's material carries
// none (only its texture), and it has no normals.
const char* colourlessMd5 = R"(MD5Version 10
commandline ""
numJoints 1
numMeshes 1
joints {
	"origin"	-1 ( 0 0 0 ) ( 0 0 0 )
}
mesh {
	shader "plain.png"
	numverts 3
	vert 0 ( 0 0 ) 0 1
	vert 1 ( 1 0 ) 1 1
	vert 2 ( 0 1 ) 2 1
	numtris 1
	tri 0 0 1 2
	numweights 3
	weight 0 0 1.0 ( 0 0 0 )
	weight 1 0 1.0 ( 1 0 0 )
	weight 2 0 1.0 ( 0 1 0 )
}
)";

std::string base64(const std::string& bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = std::min<std::size_t>(3, bytes.size() - i);
        unsigned int group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < left ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= left ? digits[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// A glTF scene whose mesh list runs backwards against the node tree: root (mesh 3) with
// children X (mesh 2, with child Y holding mesh 1) and Z (mesh 0). Mesh k is one triangle
// whose first corner sits at x = k. Depth first gives 3, 2, 1, 0; the mesh list gives
// 0, 1, 2, 3; breadth first gives 3, 2, 0, 1.
std::string nodeTreeGltf()
{
    constexpr int meshCount = 4;
    std::string buffer;
    auto appendFloats = [&](std::initializer_list<float> values) {
        for (float v : values)
            buffer.append(reinterpret_cast<const char*>(&v), sizeof v);
    };
    std::ostringstream meshes, accessors, views;
    for (int k = 0; k < meshCount; ++k) {
        const float x = static_cast<float>(k);
        appendFloats({x, 0, 0, x + 1, 0, 0, x, 1, 0});
        appendFloats({0, 0, 1, 0, 0, 1, 0, 0, 1});
        const char* comma = k == 0 ? "" : ",";
        meshes << comma << R"({"primitives":[{"attributes":{"POSITION":)" << 2 * k << R"(,"NORMAL":)"
               << 2 * k + 1 << "}}]}";
        views << comma << R"({"buffer":0,"byteOffset":)" << 72 * k << R"(,"byteLength":36},)"
              << R"({"buffer":0,"byteOffset":)" << 72 * k + 36 << R"(,"byteLength":36})";
        accessors << comma << R"({"bufferView":)" << 2 * k
                  << R"(,"componentType":5126,"count":3,"type":"VEC3","min":[)" << x << ",0,0],\"max\":["
                  << x + 1 << R"(,1,0]},{"bufferView":)" << 2 * k + 1
                  << R"(,"componentType":5126,"count":3,"type":"VEC3"})";
    }
    std::ostringstream gltf;
    gltf << R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
         << R"("nodes":[{"name":"root","mesh":3,"children":[1,3]},{"name":"X","mesh":2,"children":[2]},)"
         << R"({"name":"Y","mesh":1},{"name":"Z","mesh":0}],)"
         << R"("meshes":[)" << meshes.str() << "],"
         << R"("buffers":[{"byteLength":)" << buffer.size()
         << R"(,"uri":"data:application/octet-stream;base64,)" << base64(buffer) << R"("}],)"
         << R"("bufferViews":[)" << views.str() << "],"
         << R"("accessors":[)" << accessors.str() << "]}";
    return gltf.str();
}

struct Imported {
    Model model;
    std::string out, err;
};

Imported import(const std::string& path)
{
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Imported result{Model(path), "", ""};
    result.err = ::testing::internal::GetCapturedStderr();
    result.out = ::testing::internal::GetCapturedStdout();
    return result;
}

GLuint trianglesDrawn(const Model& model)
{
    return primitivesDrawn([&] { model.Draw(layoutShader()); });
}

class ModelFiles : public ::testing::Test {
protected:
    void SetUp() override { dir = scratchDirectory("models"); }
    std::string write(const std::string& name, const std::string& text)
    {
        writeFile(dir + "/" + name, text);
        return dir + "/" + name;
    }
    // shared.obj with its materials and both images beside it.
    std::string writeSharedFixture()
    {
        write("shared.mtl", sharedMtl);
        writePng(dir + "/shared.png", 2, 2, 3, patternPixels(2, 2, 3));
        writePng(dir + "/other.png", 2, 2, 3, patternPixels(2, 2, 3));
        return write("shared.obj", sharedObj);
    }
    std::string dir;
};

TEST_F(ModelFiles, CubeOfSideTwoHasTheUnitBoxAndRadiusRootThreeWhateverItsExtension)
{
    for (const std::string name : {"cube.obj", "cube.txt"}) {
        SCOPED_TRACE(name);
        const Imported cube = import(write(name, cubeObj));
        EXPECT_EQ(cube.out + cube.err, "");
        ASSERT_EQ(cube.model.getMeshes().size(), 1u);
        const Mesh& mesh = cube.model.getMeshes()[0];
        EXPECT_EQ(mesh.indices.size(), 36u);  // six quads, triangulated
        for (const Vertex& v : mesh.vertices)
            EXPECT_FLOAT_EQ(glm::length(v.normal), 1.0f);
        const BoundingBox box = cube.model.getBoundingBox();
        EXPECT_EQ(box.getMin(), glm::vec3(-1.0f));
        EXPECT_EQ(box.getMax(), glm::vec3(1.0f));
        EXPECT_EQ(box.getCenter(), glm::vec3(0.0f));
        EXPECT_FLOAT_EQ(cube.model.getRadius(), std::sqrt(3.0f));
        EXPECT_EQ(trianglesDrawn(cube.model), 12u);
    }
}

TEST_F(ModelFiles, BoxGrowsFromTheOriginSoAllPositiveVerticesStillReachZero)
{
    const Imported model = import(write("positive.obj", positiveObj));
    const BoundingBox box = model.model.getBoundingBox();
    EXPECT_EQ(box.getMin(), glm::vec3(0.0f));
    EXPECT_EQ(box.getMax(), glm::vec3(4, 5, 6));
    EXPECT_EQ(box.getSize(), glm::vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(model.model.getRadius(), glm::length(glm::vec3(2.0f, 2.5f, 3.0f)));
}

TEST_F(ModelFiles, NodesAreWalkedDepthFirstWithOwnMeshesBeforeChildren)
{
    const Imported tree = import(write("tree.gltf", nodeTreeGltf()));
    EXPECT_EQ(tree.err, "");
    ASSERT_EQ(tree.model.getMeshes().size(), 4u);
    const float expectedFirstX[] = {3, 2, 1, 0};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(tree.model.getMeshes()[i].vertices[0].position.x, expectedFirstX[i]) << "mesh " << i;
    EXPECT_EQ(tree.model.getBoundingBox().getMax(), glm::vec3(4, 1, 0));  // all meshes count
}

// Only triangulation and flipped texture coordinates are asked of the importer: corners that
// repeat are not joined, and missing texture coordinates stay zero.
TEST_F(ModelFiles, TextureCoordinatesAreFlippedWhenPresentAndZeroWhenMissing)
{
    const Imported square = import(write("square.obj", squareObj));
    ASSERT_EQ(square.model.getMeshes().size(), 2u);
    const Mesh& textured = square.model.getMeshes()[0];
    const Mesh& bare = square.model.getMeshes()[1];
    EXPECT_EQ(textured.vertices.size(), 6u);
    for (const Vertex& v : textured.vertices)
        EXPECT_EQ(v.texCoords, glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(bare.vertices.size(), 4u);
    EXPECT_EQ(bare.indices.size(), 6u);
    for (const Vertex& v : bare.vertices)
        EXPECT_EQ(v.texCoords, glm::vec2(0.0f));
}

TEST_F(ModelFiles, MaterialColoursAreReadAndBlackWhenMissing)
{
    writePng(dir + "/plain.png", 2, 2, 3, patternPixels(2, 2, 3));
    const Imported coloured = import(writeSharedFixture());
    const Imported colourless = import(write("plain.md5mesh", colourlessMd5));
    ASSERT_EQ(coloured.model.getMeshes().size(), 2u);
    ASSERT_EQ(colourless.model.getMeshes().size(), 1u);

    const Color& a = coloured.model.getMeshes()[0].color;
    EXPECT_EQ(a.diffuse, glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(a.specular, glm::vec3(0.5f));
    EXPECT_EQ(a.ambient, glm::vec3(0.1f, 0.2f, 0.3f));
    const Color& none = colourless.model.getMeshes()[0].color;
    EXPECT_EQ(none.diffuse, glm::vec3(0.0f));
    EXPECT_EQ(none.specular, glm::vec3(0.0f));
    EXPECT_EQ(none.ambient, glm::vec3(0.0f));

    // Drawn after a coloured mesh, the colourless one sets "modelColor" back to black.
    coloured.model.Draw(layoutShader());
    colourless.model.Draw(layoutShader());
    glm::vec3 modelColor(-1.0f);
    glGetUniformfv(layoutShader().id, glGetUniformLocation(layoutShader().id, "modelColor"), &modelColor.x);
    EXPECT_EQ(modelColor, glm::vec3(0.0f));
}

TEST_F(ModelFiles, OneModelLoadsEachTextureFileOnceUnderItsFirstType)
{
    const Imported model = import(writeSharedFixture());
    EXPECT_EQ(model.out, "");  // every image found as directory + "/" + name
    ASSERT_EQ(model.model.getMeshes().size(), 2u);
    const std::vector<Texture>& one = model.model.getMeshes()[0].textures;
    const std::vector<Texture>& two = model.model.getMeshes()[1].textures;
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 3u);

    EXPECT_EQ(one[0].type, "texture_diffuse");
    EXPECT_STREQ(one[0].path.C_Str(), "shared.png");
    EXPECT_TRUE(glIsTexture(one[0].id));
    // Diffuse, then specular, then ambient; the second and third use of shared.png reuse the
    // first record, type included.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(two[i].id, one[0].id) << i;
        EXPECT_EQ(two[i].type, "texture_diffuse") << i;
    }
    EXPECT_STREQ(two[2].path.C_Str(), "other.png");
    EXPECT_EQ(two[2].type, "texture_ambient");
    EXPECT_NE(two[2].id, one[0].id);

    // Another model naming the same file gets the texture of the first: one decode a run.
    const Imported again = import(dir + "/shared.obj");
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(again.model.getMeshes()[0].textures[0].id, one[0].id);
}

// A missing file is the importer's to report; a file whose content is no model the game reads
// is refused before the importer sees it (no other format's reader is asked to guess).
TEST_F(ModelFiles, FilesThatCannotBeImportedLeaveAnEmptyModelWithRadiusZero)
{
    write("notamodel.xyz", "nothing any importer reads\n");
    const std::string missing = dir + "/missing.obj";
    Assimp::Importer reference;
    ASSERT_EQ(reference.ReadFile(missing, aiProcess_Triangulate | aiProcess_FlipUVs), nullptr);
    const std::string reason = reference.GetErrorString();
    ASSERT_FALSE(reason.empty());

    struct Case {
        std::string name;
        std::string err;
    };
    const Case cases[] = {
        {"missing.obj", "Error Assimp: " + reason + "\n"},
        {"notamodel.xyz", "Error Assimp: the file was refused before import\nModel file refused: " + dir +
                              "/notamodel.xyz, line 1: the statement 'nothing' is not one the game's models use\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Imported failed = import(dir + "/" + c.name);
        EXPECT_EQ(failed.err, c.err);
        EXPECT_TRUE(failed.model.getMeshes().empty());
        EXPECT_EQ(failed.model.getRadius(), 0.0f);
        EXPECT_EQ(failed.model.getBoundingBox().getMax(), glm::vec3(0.0f));
        EXPECT_EQ(trianglesDrawn(failed.model), 0u);
    }
    EXPECT_EQ(Model().getRadius(), 0.0f);
}

TEST_F(ModelFiles, MeshWithoutNormalsGetsZeroNormalsAndOneLineNamingTheFile)
{
    const std::string path = write("flat.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const Imported flat = import(path);
    EXPECT_EQ(std::count(flat.err.begin(), flat.err.end(), '\n'), 1) << flat.err;
    EXPECT_NE(flat.err.find(path), std::string::npos) << flat.err;
    ASSERT_EQ(flat.model.getMeshes().size(), 1u);
    for (const Vertex& v : flat.model.getMeshes()[0].vertices)
        EXPECT_EQ(v.normal, glm::vec3(0.0f));
    EXPECT_EQ(trianglesDrawn(flat.model), 1u);
}

TEST_F(ModelFiles, PathWithoutSlashIsItsOwnTextureDirectory)
{
    write("shared.mtl", sharedMtl);  // the images are not beside it: the messages show where they were sought
    write("shared.obj", sharedObj);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const Imported model = import("shared.obj");
    std::filesystem::current_path(previous);
    EXPECT_EQ(model.out, "Texture failed to load at path: shared.obj/shared.png\n"
                         "Texture failed to load at path: shared.obj/other.png\n");
    EXPECT_EQ(model.model.getMeshes().size(), 2u);
}

TEST_F(ModelFiles, CopiesShareGpuObjectsAndReleaseFreesEveryMesh)
{
    Model original = import(write("square.obj", squareObj)).model;
    const Model copy = original;
    ASSERT_EQ(copy.getMeshes().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(copy.getMeshes()[i].vao, original.getMeshes()[i].vao);
    original.releaseBuffers();
    for (const Mesh& mesh : copy.getMeshes()) {
        EXPECT_FALSE(glIsVertexArray(mesh.vao));
        EXPECT_FALSE(glIsBuffer(mesh.vbo));
        EXPECT_FALSE(glIsBuffer(mesh.ebo));
    }
}

TEST_F(ModelFiles, BoxIsDrawnUnderTheModelsCurrentMatrix)
{
    Model model = import(write("positive.obj", positiveObj)).model;
    const glm::mat4 placed =
        glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(3, -2, 1)), 0.5f, glm::vec3(1, 0, 0));
    model.setModelMatrix(placed);
    Shader& shader = layoutShader();
    model.drawBoundingBox(shader, true);
    glm::mat4 drawn(0.0f);
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, "model"), &drawn[0][0]);
    // The outline cube's corners (-1 and 1 on every axis) land on the box's corners.
    const glm::vec3 low = glm::vec3(drawn * glm::vec4(-1, -1, -1, 1));
    const glm::vec3 high = glm::vec3(drawn * glm::vec4(1, 1, 1, 1));
    const glm::vec3 expectedLow = glm::vec3(placed * glm::vec4(0, 0, 0, 1));
    const glm::vec3 expectedHigh = glm::vec3(placed * glm::vec4(4, 5, 6, 1));
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], expectedLow[axis], 1e-5f) << axis;
        EXPECT_NEAR(high[axis], expectedHigh[axis], 1e-5f) << axis;
    }
    EXPECT_EQ(model.getBoundingBox().drawMatrix, drawn);  // the model's own box keeps the matrix it drew with
}

TEST(ModelAccessors, StartEmptyAndKeepWhatIsSet)
{
    Model model;
    EXPECT_TRUE(model.getMeshes().empty());
    EXPECT_EQ(model.getName(), "");
    EXPECT_EQ(model.getModelMatrix(), glm::mat4(1.0f));
    EXPECT_EQ(model.getStartMatrix(), glm::mat4(1.0f));

    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
    const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), 1.0f, glm::vec3(0, 1, 0));
    model.setName("Heart");
    model.setRadius(2.5f);
    model.setModelMatrix(moved);
    model.setStartMatrix(turned);
    EXPECT_EQ(model.getName(), "Heart");
    EXPECT_EQ(model.getRadius(), 2.5f);
    EXPECT_EQ(model.getModelMatrix(), moved);
    EXPECT_EQ(model.getStartMatrix(), turned);
}

} // namespace
