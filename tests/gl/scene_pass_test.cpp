// Scene set-up, the draw functions, the scene pass and the light matrices, on a scene of
// box-shaped models and marked shader files that the test writes itself, so every expected
// number follows from the fixture and not from the shipped data.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "state/app.h"
#include "app/scene_setup.h"
#include "game/collisions.h"
#include "state/game.h"
#include "gl_env.h"
#include "state/input.h"
#include "scene/draw.h"
#include "scene/scene_pass.h"
#include "scene_state.h"

namespace {

// Unit axes and the identity matrix, from which every expected transform below is composed with
// the same glm calls.
const glm::vec3 X(1.0f, 0.0f, 0.0f);
const glm::vec3 Y(0.0f, 1.0f, 0.0f);
const glm::vec3 Z(0.0f, 0.0f, 1.0f);
const glm::mat4 I(1.0f);

// Axis-aligned extents of one fixture model. boxObject writes its eight corners from these, and
// expectedCorners rebuilds the expected record corners from the same numbers.
struct Extents { float minX, maxX, minY, maxY, minZ, maxZ; };

// Every box holds the origin: a model's box grows from it.
const std::map<std::string, Extents> fixtureModels = {
    {"World.obj", {-4.0f, 4.0f, -4.0f, 4.0f, -4.0f, 4.0f}},
    {"Moon.obj", {-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f}},
    {"Sun.obj", {-1.5f, 1.5f, -1.5f, 1.5f, -1.5f, 1.5f}},
    {"Water.obj", {-4.1f, 4.1f, -4.1f, 4.1f, -4.1f, 4.1f}},
    {"cube.txt", {-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f}},
    {"Player.obj", {-0.065f, 0.065f, 0.0f, 0.333f, -0.05f, 0.05f}},
    {"Mountain.obj", {-1.05f, 1.05f, 0.0f, 2.0f, -1.05f, 1.05f}},
    {"Pyramid.obj", {-1.2f, 1.2f, 0.0f, 1.6f, -1.2f, 1.2f}},
    {"Heart.obj", {-0.2f, 0.2f, 0.0f, 0.4f, -0.06f, 0.06f}},
    {"Diamond.obj", {-0.175f, 0.175f, 0.0f, 0.45f, -0.175f, 0.175f}},
    {"Tree.obj", {-0.25f, 0.25f, 0.0f, 1.0f, -0.25f, 0.25f}},
};

// A closed box with normals; "cube.txt" gets the same text, which the importer knows by content.
std::string boxObject(const Extents& e)
{
    std::ostringstream obj;
    // The corner index's bits pick min or max per axis: bit 0 for x, bit 1 for y, bit 2 for z. So
    // corner 0 is all minima, corner 7 is all maxima, and the 1-based vertex number used in the
    // face table is corner + 1.
    for (int corner = 0; corner < 8; ++corner)
        obj << "v " << (corner & 1 ? e.maxX : e.minX) << ' ' << (corner & 2 ? e.maxY : e.minY) << ' '
            << (corner & 4 ? e.maxZ : e.minZ) << '\n';
    // The normals are written in the order -x, +x, -y, +y, -z, +z, so normal number 1 is -x and 6
    // is +z. For example, face {1, 3, 7, 5, 1} uses corners 0, 2, 6 and 4, all with x at its
    // minimum, and pairs them with normal 1.
    obj << "vn -1 0 0\nvn 1 0 0\nvn 0 -1 0\nvn 0 1 0\nvn 0 0 -1\nvn 0 0 1\n";
    // Each face: four corners (1-based) and its normal.
    const int faces[6][5] = {{1, 3, 7, 5, 1}, {2, 6, 8, 4, 2}, {1, 5, 6, 2, 3},
                             {3, 4, 8, 7, 4}, {1, 2, 4, 3, 5}, {5, 7, 8, 6, 6}};
    // Each quad is split into two triangles that share its first corner, (a, b, c) and (a, c, d).
    // Every vertex is written as v//n, with no texture coordinate.
    for (const auto& f : faces) {
        obj << "f " << f[0] << "//" << f[4] << ' ' << f[1] << "//" << f[4] << ' ' << f[2] << "//" << f[4] << '\n';
        obj << "f " << f[0] << "//" << f[4] << ' ' << f[2] << "//" << f[4] << ' ' << f[3] << "//" << f[4] << '\n';
    }
    return obj.str();
}

// Each shader file declares a uniform named after itself, so a program shows which files it
// was linked from; fragment files also declare the samplers the game binds on them.
std::string markerOf(const std::string& file)
{
    // The first dot becomes an underscore, so "Bloom.frag" yields "mark_Bloom_frag", a legal GLSL
    // identifier that is unique to each file.
    std::string marker = "mark_" + file;
    marker[marker.find('.')] = '_';
    return marker;
}

std::string vertexSource(const std::string& file)
{
    // The marker is added into gl_Position so the uniform feeds the output and stays active. That
    // is what lets the program test find a location for it.
    return "#version 330 core\nlayout (location = 0) in vec3 aPos;\n"
           "uniform mat4 model;\nuniform mat4 view;\nuniform mat4 projection;\nuniform float " + markerOf(file) +
           ";\nvoid main() { gl_Position = projection * view * model * vec4(aPos, 1.0) + vec4(" + markerOf(file) +
           "); }\n";
}

// The output is a sum of the marker, one texture sample per sampler and, optionally, far_plane, so
// every declared uniform stays active. ShadowMapping.frag, for instance, gets FragColor =
// vec4(mark_ShadowMapping_frag) + texture(diffuseTexture, vec2(0.5)) + texture(shadowMap,
// vec2(0.5)).
std::string fragmentSource(const std::string& file, const std::vector<std::string>& samplers, bool farPlane)
{
    std::string text = "#version 330 core\nout vec4 FragColor;\nuniform float " + markerOf(file) + ";\n";
    std::string sum = "vec4(" + markerOf(file) + ")";
    for (const std::string& s : samplers) {
        text += "uniform sampler2D " + s + ";\n";
        sum += " + texture(" + s + ", vec2(0.5))";
    }
    if (farPlane) {
        text += "uniform float far_plane;\n";
        sum += " + vec4(far_plane)";
    }
    return text + "void main() { FragColor = " + sum + "; }\n";
}

// The shader passes each triangle through, offset only by the marker, and emits exactly three
// vertices to match max_vertices = 3.
std::string geometrySource(const std::string& file)
{
    return "#version 330 core\nlayout (triangles) in;\nlayout (triangle_strip, max_vertices = 3) out;\n"
           "uniform float " + markerOf(file) + ";\nvoid main() {\n  for (int i = 0; i < 3; ++i) {\n"
           "    gl_Position = gl_in[i].gl_Position + vec4(" + markerOf(file) + ");\n    EmitVertex();\n  }\n"
           "  EndPrimitive();\n}\n";
}

// Each entry records a fragment file's samplers, which the set-up test expects bound to fixed
// units, and whether the file declares far_plane.
struct FragmentFile { const char* file; std::vector<std::string> samplers; bool farPlane; };
const FragmentFile fragmentFiles[] = {
    {"ShadowMapping.frag", {"diffuseTexture", "shadowMap"}, false},
    {"ShadowMappingDepth.frag", {"depthMap"}, false},
    {"ShadowTexture.frag", {}, false},
    {"BoundingBoxShader.frag", {}, false},
    {"PointShadow.frag", {"diffuseTexture", "depthMap"}, true},
    {"PointShadowDepth.frag", {}, true},
    {"Bloom.frag", {"diffuseTexture"}, false},
    {"Lightbox.frag", {}, false},
    {"Blur.frag", {"image"}, false},
    {"BloomFinal.frag", {"scene", "bloomBlur"}, false},
};
// Only eight vertex files are written, because two programs in the set-up test reuse
// ShadowMapping.vert and Bloom.vert.
const char* const vertexFiles[] = {"ShadowMapping.vert", "ShadowMappingDepth.vert", "BoundingBoxShader.vert",
                                   "PointShadow.vert", "PointShadowDepth.vert", "Bloom.vert", "Blur.vert",
                                   "BloomFinal.vert"};

// Writes Persistence/Objects and Shader under a scratch directory and returns its root. SetUp runs
// the scene set-up with this root as the current directory, so relative paths resolve into it.
std::string writeFixtureGame()
{
    const std::string root = scratchDirectory("scene-fixture");
    for (const auto& [file, extents] : fixtureModels)
        writeFile(root + "/Persistence/Objects/" + file, boxObject(extents));
    for (const char* file : vertexFiles)
        writeFile(root + "/Shader/" + file, vertexSource(file));
    for (const FragmentFile& f : fragmentFiles)
        writeFile(root + "/Shader/" + f.file, fragmentSource(f.file, f.samplers, f.farPlane));
    // Only the point-shadow depth program has a geometry stage, so only one geometry file is
    // written.
    writeFile(root + "/Shader/PointShadowDepth.geom", geometrySource("PointShadowDepth.geom"));
    return root;
}

// Reads a mat4 uniform back from the program object by its location. The program does not need to
// be current for the read.
glm::mat4 uniformMatrix(const Shader& s, const char* name)
{
    glm::mat4 value(0.0f);
    glGetUniformfv(s.id, glGetUniformLocation(s.id, name), glm::value_ptr(value));
    return value;
}

// Binds s and leaves it current. Tests that render afterwards call pass.use() so the pass program
// is current again.
void setUniformMatrix(const Shader& s, const char* name, const glm::mat4& value)
{
    s.use();
    s.setMat4(name, value);
}

void expectMatrixNear(const glm::mat4& actual, const glm::mat4& expected, const std::string& what)
{
    // Compares all sixteen entries, column by column, with an absolute tolerance of 1e-4, and tags
    // each failure with its column and row.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-4f) << what << " [" << c << "][" << r << "]";
}

void expectVecNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[k], 1e-4f) << what << " component " << k;
}

// The corners the rules should see for a model of these extents under matrix m.
std::pair<glm::vec3, glm::vec3> expectedCorners(const std::string& file, glm::mat4 m, bool flatten)
{
    const Extents& e = fixtureModels.at(file);
    // Scaling by (0, 1, 0) on the right zeroes x and z before m applies, so a flattened result is
    // a segment along m's own y axis.
    if (flatten)
        m = m * glm::scale(I, glm::vec3(0.0f, 1.0f, 0.0f));
    // Each corner is the model's min or max multiplied by the box size per axis. For Tree.obj the
    // size is (0.5, 1, 0.5), which gives min (-0.125, 0, -0.125) and max (0.125, 1, 0.125);
    // flattened, these become (0, 0, 0) and (0, 1, 0) before m.
    const glm::vec3 size(e.maxX - e.minX, e.maxY - e.minY, e.maxZ - e.minZ);
    return {glm::vec3(m * glm::vec4(size * glm::vec3(e.minX, e.minY, e.minZ), 1.0f)),
            glm::vec3(m * glm::vec4(size * glm::vec3(e.maxX, e.maxY, e.maxZ), 1.0f))};
}

const Extents& worldBox() { return fixtureModels.at("World.obj"); }
// This is the length of the max corner (4, 4, 4), which is 4 * sqrt(3), about 6.93. The set-up
// test expects the planet's radius to be three times this value.
float loadedWorldRadius() { return glm::length(glm::vec3(worldBox().maxX, worldBox().maxY, worldBox().maxZ)); }

// Writes the fixture once per suite. For each test it holds a SceneStateGuard, rebuilds the scene
// from the fixture and fixes the per-frame globals, so every expectation starts from the same
// state.
class SceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixtureRoot = writeFixtureGame(); }

    void SetUp() override
    {
        // The guard is created before any global is touched and is destroyed in TearDown.
        guard = std::make_unique<SceneStateGuard>();
        // The lists are emptied first, so the counts the tests assert, such as eight listed
        // objects, come from this set-up alone.
        clearSceneLists();
        // The set-up runs from the fixture root so its relative model and shader paths open the
        // fixture files. The working directory is restored straight afterwards.
        std::filesystem::current_path(fixtureRoot);
        setUpScene();
        std::filesystem::current_path(repoRoot);
        objectsDirectory = fixtureRoot + "/Persistence/Objects/";  // bursts load from the fixture too
        // Pending GL errors are drained here, so the GL_NO_ERROR check in the box display test
        // reflects only that test's calls.
        while (glGetError() != GL_NO_ERROR) {
        }
        // A frame's state as the frame body leaves it before its passes.
        nightMode = false;
        showBoundingBoxes = false;
        polygonFill = true;
        particlesActive = false;
        worldAngleX = worldAngleY = worldAngleZ = 0.0f;
        orbitRotation = spinRotation = I;
        deltaTime = 0.02f;
        view = glm::lookAt(glm::vec3(0, 20, 30), glm::vec3(0.0f), Y);
        projection = glm::perspective(glm::radians(45.0f), 1.5f, 0.1f, 100.0f);
        // The pass program is the shadow-mapping program with this frame's view and projection
        // set. Draws made through it in the tests therefore go to a linked program that has those
        // uniforms.
        pass = shadowMappingShader;
        pass.use();
        pass.setMat4("view", view);
        pass.setMat4("projection", projection);
    }

    void TearDown() override { guard.reset(); }

    static std::string fixtureRoot;
    // This is captured when the fixture object is constructed, which happens before SetUp changes
    // the directory.
    const std::filesystem::path repoRoot = std::filesystem::current_path();
    std::unique_ptr<SceneStateGuard> guard;
    Shader pass;
};

std::string SceneTest::fixtureRoot;

TEST_F(SceneTest, SetUpLoadsAndNamesEveryModelAndListsOnlyTheEight)
{
    // The listed objects are expected in set-up order. Hearts, diamonds and trees are held in
    // their own arrays of ten and are not listed.
    const std::vector<std::string> expected = {"Moon", "Sun", "World", "Water", "cube", "Player", "Mountain", "Pyramid"};
    ASSERT_EQ(objects.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(objects[i].getName(), expected[i]) << "entry " << i;
    const Model* named[] = {&moon, &sun, &world, &water, &cube, &player, &mountain, &pyramid};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(named[i]->getName(), expected[i]);
        ASSERT_FALSE(named[i]->getMeshes().empty()) << expected[i] << " did not load";
        // The listed copy shares the GPU objects of the named model.
        EXPECT_EQ(objects[i].getMeshes()[0].vao, named[i]->getMeshes()[0].vao);
    }
    ASSERT_EQ(trees.size(), 10u);
    // Every item slot from 0 to 9 holds one heart, one diamond and one tree, and each heart and
    // diamond starts alive.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(hearts[i].getName(), "Heart");
        EXPECT_EQ(diamonds[i].getName(), "Diamond");
        EXPECT_EQ(trees[i].getName(), "Tree");
        EXPECT_TRUE(heartAlive[i]);
        EXPECT_TRUE(diamondAlive[i]);
    }

    // The rule for later loads too: items never enter the list, other models do.
    loadObject("Heart.obj");
    loadObject("Tree.obj");
    EXPECT_EQ(objects.size(), 8u);
    // loadObject returns the loaded model, and a non-item load appends to the list, taking it from
    // 8 entries to 9.
    EXPECT_EQ(loadObject("Moon.obj").getName(), "Moon");
    EXPECT_EQ(objects.size(), 9u);
}

TEST_F(SceneTest, SetUpBuildsEachProgramFromItsFilesAndBindsItsSamplers)
{
    struct Program {
        const Shader* shader; const char* vert; const char* frag; const char* geom;
        std::map<std::string, int> samplers; bool farPlane;
    };
    // The ShadowTexture and Lightbox programs pair another program's vertex file with their own
    // fragment file.
    const Program programs[] = {
        {&shadowMappingShader, "ShadowMapping.vert", "ShadowMapping.frag", nullptr, {{"diffuseTexture", 0}, {"shadowMap", 1}}, false},
        {&shadowMappingDepthShader, "ShadowMappingDepth.vert", "ShadowMappingDepth.frag", nullptr, {{"depthMap", 0}}, false},
        {&shadowTextureShader, "ShadowMapping.vert", "ShadowTexture.frag", nullptr, {}, false},
        {&boundingBoxShader, "BoundingBoxShader.vert", "BoundingBoxShader.frag", nullptr, {}, false},
        {&pointShadowShader, "PointShadow.vert", "PointShadow.frag", nullptr, {{"diffuseTexture", 0}, {"depthMap", 1}}, true},
        {&pointShadowDepthShader, "PointShadowDepth.vert", "PointShadowDepth.frag", "PointShadowDepth.geom", {}, true},
        {&bloomShader, "Bloom.vert", "Bloom.frag", nullptr, {{"diffuseTexture", 0}}, false},
        {&lightboxShader, "Bloom.vert", "Lightbox.frag", nullptr, {}, false},
        {&blurShader, "Blur.vert", "Blur.frag", nullptr, {{"image", 0}}, false},
        {&bloomFinalShader, "BloomFinal.vert", "BloomFinal.frag", nullptr, {{"scene", 0}, {"bloomBlur", 1}}, false},
    };
    // Each program must be linked, must show the marker of every file it was built from, must have
    // its samplers on the listed units, and must have far_plane set to 30 where it declares one.
    for (const Program& p : programs) {
        SCOPED_TRACE(p.frag);
        const GLuint id = p.shader->id;
        GLint linked = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &linked);
        ASSERT_TRUE(linked);
        // A location of -1 would mean this file was not part of the link.
        EXPECT_GE(glGetUniformLocation(id, markerOf(p.vert).c_str()), 0);
        EXPECT_GE(glGetUniformLocation(id, markerOf(p.frag).c_str()), 0);
        if (p.geom != nullptr) {
            EXPECT_GE(glGetUniformLocation(id, markerOf(p.geom).c_str()), 0);
        }
        for (const auto& [sampler, unit] : p.samplers) {
            // The value starts at -1, so a read that does not happen fails the comparison with the
            // unit.
            GLint value = -1;
            glGetUniformiv(id, glGetUniformLocation(id, sampler.c_str()), &value);
            EXPECT_EQ(value, unit) << sampler;
        }
        if (p.farPlane) {
            GLfloat farPlane = 0.0f;
            glGetUniformfv(id, glGetUniformLocation(id, "far_plane"), &farPlane);
            EXPECT_EQ(farPlane, 30.0f);
        }
    }
    EXPECT_NE(woodTexture, 0u);  // a name even without the image
}

TEST_F(SceneTest, SetUpPlacesTheItemsByRadiansAndScalesThePlanetOnce)
{
    const float r0 = loadedWorldRadius();  // half the box diagonal: 4 * sqrt(3)
    // Hearts and diamonds are expected at r0 + 6.5 from the centre and trees at r0 + 4.8.
    const float h = r0 + 6.5f;
    for (int i : {0, 1, 3, 7, 9}) {
        SCOPED_TRACE(testing::Message() << "i = " << i);
        const float f = static_cast<float>(i);
        // Only the fixed tilt goes through glm::radians. The per-slot turns, -21 * i about z and
        // -55 * i about y, go to glm::rotate as radians.
        glm::mat4 heart = glm::rotate(I, glm::radians(-30.0f), X);
        heart = glm::rotate(glm::rotate(heart, -21.0f * f, Z), -55.0f * f, Y);
        expectMatrixNear(hearts[i].getStartMatrix(), glm::translate(heart, glm::vec3(0, h, 0)), "heart");
        glm::mat4 diamond = glm::rotate(I, glm::radians(-22.5f), X);
        diamond = glm::rotate(glm::rotate(diamond, 34.0f * f, Z), 39.0f * f, X);
        expectMatrixNear(diamonds[i].getStartMatrix(), glm::translate(diamond, glm::vec3(0, h, 0)), "diamond");
        // Trees have no fixed tilt, only the two per-slot turns, about z and then about x.
        const glm::mat4 tree = glm::rotate(glm::rotate(I, -14.0f * f, Z), -209.0f * f, X);
        expectMatrixNear(trees[i].getStartMatrix(), glm::translate(tree, glm::vec3(0, r0 + 4.8f, 0)), "tree");
        // Everything stands at its height from the centre, wherever the angles put it.
        const glm::vec3 treeFoot(trees[i].getStartMatrix()[3]);
        EXPECT_NEAR(glm::length(treeFoot), r0 + 4.8f, 1e-4f);
        EXPECT_NEAR(glm::length(glm::vec3(hearts[i].getStartMatrix()[3])), h, 1e-4f);
    }
    // Item 0 is turned by the fixed tilt only.
    expectVecNear(glm::vec3(hearts[0].getStartMatrix()[3]),
                  glm::vec3(0.0f, h * std::cos(glm::radians(30.0f)), -h * std::sin(glm::radians(30.0f))), "heart 0");
    expectVecNear(glm::vec3(trees[0].getStartMatrix()[3]), glm::vec3(0.0f, r0 + 4.8f, 0.0f), "tree 0");
    // Radians, not degrees: heart 3 is turned by -63 rad about z, far from -63 degrees.
    EXPECT_GT(glm::distance(glm::vec3(hearts[3].getStartMatrix()[3]), glm::vec3(hearts[0].getStartMatrix()[3])), 1.0f);

    // The loaded radius is about 6.93, so the planet's radius is about 20.78 and the ground height
    // is 20.78 / 2 + 1.5, about 11.89. The jump peak is 0.7 above the ground.
    EXPECT_NEAR(world.getRadius(), 3.0f * r0, 1e-4f);
    EXPECT_NEAR(groundHeight, 3.0f * r0 / 2.0f + 1.5f, 1e-4f);
    EXPECT_EQ(playerHeight, groundHeight);
    EXPECT_NEAR(jumpPeak, groundHeight + 0.7f, 1e-5f);
    // The moon's ±1 box has radius sqrt(3), which shows that no scale was applied to it.
    EXPECT_NEAR(moon.getRadius(), std::sqrt(3.0f), 1e-5f);  // only the planet is scaled

    // The active camera starts as the player camera and shares its position.
    EXPECT_EQ(worldCamera.getName(), "world");
    EXPECT_EQ(playerCamera.getName(), "player");
    EXPECT_EQ(camera.getName(), "player");
    EXPECT_EQ(camera.position, playerCamera.position);
}

TEST_F(SceneTest, DrawFunctionsGiveEachModelItsUnscaledMatrix)
{
    // A single pass sets the model matrix of every drawn model.
    renderScene(pass);
    const float r = world.getRadius();
    // The mountain is rotated 90 degrees about z, 20 about x and 180 about y, and is then moved r
    // - 10 along its own up axis.
    const glm::mat4 mountainMatrix = glm::translate(
        glm::rotate(glm::rotate(glm::rotate(I, glm::radians(90.0f), Z), glm::radians(20.0f), X), glm::radians(180.0f), Y),
        glm::vec3(0.0f, r - 10.0f, 0.0f));
    const glm::mat4 pyramidMatrix = glm::translate(
        glm::rotate(glm::rotate(I, glm::radians(-85.0f), Z), glm::radians(20.0f), X), glm::vec3(0.0f, r - 10.0f, 0.0f));
    const glm::mat4 playerMatrix = glm::translate(glm::rotate(I, glm::radians(-10.0f), X),
                                                  glm::vec3(0.0f, playerHeight + 0.1f, 0.0f));
    expectMatrixNear(world.getModelMatrix(), I, "world");
    expectMatrixNear(mountain.getModelMatrix(), mountainMatrix, "mountain");
    expectMatrixNear(pyramid.getModelMatrix(), pyramidMatrix, "pyramid");
    expectMatrixNear(player.getModelMatrix(), playerMatrix, "player");
    // waterAngle is read after the pass, so the water's rotation is compared with whatever angle
    // that pass left.
    expectMatrixNear(water.getModelMatrix(), glm::rotate(I, waterAngle, X), "water");
    for (int i = 0; i < 10; ++i) {
        expectMatrixNear(trees[i].getModelMatrix(), trees[i].getStartMatrix(), "tree");
        expectMatrixNear(hearts[i].getModelMatrix(), hearts[i].getStartMatrix(), "heart");
    }
    // With no orbit the moon's origin lands at (30, 30, 0) and a vertex v at 3v + that.
    expectVecNear(glm::vec3(moon.getModelMatrix() * glm::vec4(0, 0, 0, 1)), glm::vec3(30, 30, 0), "moon origin");
    // Scaling by 3 and mapping (1, 1, 1) gives 3 * (1, 1, 1) + (30, 30, 0) = (33, 33, 3), which
    // shows the stored matrix holds no scale.
    expectVecNear(glm::vec3(glm::scale(moon.getModelMatrix(), glm::vec3(3.0f)) * glm::vec4(1, 1, 1, 1)),
                  glm::vec3(33, 33, 3), "moon corner");
    expectVecNear(glm::vec3(sun.getModelMatrix() * glm::vec4(0, 0, 0, 1)), glm::vec3(-30, -30, 0), "sun origin");

    // The uniform carries the object scale: the last tree, drawn alone.
    pass.use();
    drawTrees(pass);
    expectMatrixNear(uniformMatrix(pass, "model"), glm::scale(trees[9].getStartMatrix(), glm::vec3(3.0f)), "uniform");

    // Turning the planet moves what stands on it or circles it, and nothing else.
    spinRotation = glm::rotate(I, 0.7f, Y);
    orbitRotation = glm::rotate(I, 1.1f, Z);
    worldAngleX = 0.4f;
    worldAngleZ = -0.9f;
    // Player and water are recorded before the pass and must come out of it unchanged.
    const Model* fixed[] = {&player, &water};
    std::vector<glm::mat4> before;
    for (const Model* m : fixed)
        before.push_back(m->getModelMatrix());
    renderScene(pass);
    // The expected world rotation is a turn about x followed by a turn about z, Rx(0.4) *
    // Rz(-0.9).
    const glm::mat4 turn = glm::rotate(glm::rotate(I, 0.4f, X), -0.9f, Z);
    expectMatrixNear(worldRotation, turn, "worldRotation");
    expectMatrixNear(world.getModelMatrix(), turn, "world");
    expectMatrixNear(mountain.getModelMatrix(), turn * mountainMatrix, "mountain");
    expectMatrixNear(pyramid.getModelMatrix(), turn * pyramidMatrix, "pyramid");
    expectMatrixNear(trees[4].getModelMatrix(), turn * trees[4].getStartMatrix(), "tree 4");
    // Hearts and diamonds take spinRotation on the right, so they spin about their own axis before
    // being placed. Trees take no spin.
    expectMatrixNear(hearts[4].getModelMatrix(), turn * hearts[4].getStartMatrix() * spinRotation, "heart 4");
    expectMatrixNear(diamonds[6].getModelMatrix(), turn * diamonds[6].getStartMatrix() * spinRotation, "diamond 6");
    // Moon and sun get the world turn, then the orbit, then their fixed offset, so they circle the
    // turned planet.
    expectMatrixNear(moon.getModelMatrix(), turn * orbitRotation * glm::translate(I, glm::vec3(30, 30, 0)), "moon");
    expectMatrixNear(sun.getModelMatrix(), turn * orbitRotation * glm::translate(I, glm::vec3(-30, -30, 0)), "sun");
    for (size_t k = 0; k < before.size(); ++k)
        expectMatrixNear(fixed[k]->getModelMatrix(), before[k], "unturned");
}

TEST_F(SceneTest, PassBuildsThirtyEightRecordsInOrderWithTheirOffsetsAndFlattening)
{
    worldAngleX = 0.3f;
    worldAngleZ = 1.2f;
    spinRotation = glm::rotate(I, 0.5f, Y);
    renderScene(pass);

    // There are 38 records: the eight listed objects, then a heart, a diamond and a tree for each
    // of the ten item slots, giving 8 + 3 * 10.
    ASSERT_EQ(boundingBoxes.size(), 38u);
    const char* const objectNames[] = {"Moon", "Sun", "World", "Water", "cube", "Player", "Mountain", "Pyramid"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(boundingBoxes[i].getName(), objectNames[i]);
        // Listed objects carry index -1, and items carry their slot number.
        EXPECT_EQ(boundingBoxes[i].getIndex(), -1);
    }
    for (int i = 0; i < 10; ++i) {
        const char* const itemNames[] = {"Heart", "Diamond", "Tree"};
        for (int k = 0; k < 3; ++k) {
            // Slot i's record of kind k is at 8 + 3i + k, so the tree of slot 2 is record 16.
            const BoxRecord& record = boundingBoxes[8 + 3 * i + k];
            EXPECT_EQ(record.getName(), itemNames[k]) << "record " << 8 + 3 * i + k;
            EXPECT_EQ(record.getIndex(), i);
        }
    }

    // Each case holds a record, the model file whose extents it uses, the matrix the record should
    // be built from, and whether the box is flattened.
    struct Expected { int record; const char* file; glm::mat4 matrix; bool flatten; };
    const Expected cases[] = {
        {2, "World.obj", world.getModelMatrix(), true},
        {4, "cube.txt", I, true},  // never drawn: it keeps the identity
        {5, "Player.obj",
         glm::scale(glm::translate(player.getModelMatrix(), glm::vec3(0, 0.5f, 0)), glm::vec3(1, 3, 1)), true},
        {6, "Mountain.obj", glm::translate(mountain.getModelMatrix(), glm::vec3(0, 2.5f, 0)), true},
        {7, "Pyramid.obj", glm::translate(pyramid.getModelMatrix(), glm::vec3(0, 2.0f, 0)), true},
        {8 + 3 * 4, "Heart.obj", hearts[4].getModelMatrix(), false},
        {9 + 3 * 7, "Diamond.obj", diamonds[7].getModelMatrix(), false},
        {10 + 3 * 2, "Tree.obj",
         glm::scale(glm::translate(trees[2].getModelMatrix(), glm::vec3(0, 1, 0)), glm::vec3(1, 1.2f, 1)), true},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.file);
        const auto [minCorner, maxCorner] = expectedCorners(c.file, c.matrix, c.flatten);
        expectVecNear(boundingBoxes[c.record].getMin(), minCorner, "min");
        expectVecNear(boundingBoxes[c.record].getMax(), maxCorner, "max");
    }
    // Flattened records are segments along the object's own up axis.
    const glm::vec3 treeUp = glm::normalize(glm::vec3(trees[2].getModelMatrix()[1]));
    const glm::vec3 treeSegment = boundingBoxes[10 + 3 * 2].getMax() - boundingBoxes[10 + 3 * 2].getMin();
    EXPECT_NEAR(glm::length(glm::cross(treeSegment, treeUp)), 0.0f, 1e-4f);
    // The length check stops a collapsed, zero-length segment from passing the parallel test.
    EXPECT_GT(glm::length(treeSegment), 0.1f);

    // A collected heart drops its record; the diamond and tree of the same slot stay.
    heartAlive[3] = false;
    renderScene(pass);
    // With heart 3 gone there are 37 records, and the diamond of slot 3 moves up to record 17,
    // where that heart was.
    ASSERT_EQ(boundingBoxes.size(), 37u);
    EXPECT_EQ(boundingBoxes[8 + 3 * 3].getName(), "Diamond");
    EXPECT_EQ(boundingBoxes[8 + 3 * 3].getIndex(), 3);
    EXPECT_EQ(boundingBoxes[9 + 3 * 3].getName(), "Tree");
    for (const BoxRecord& record : boundingBoxes)
        EXPECT_FALSE(record.getName() == "Heart" && record.getIndex() == 3);
}

TEST_F(SceneTest, NightPassLeavesOutTheGlowingObjectsButStillRecordsThem)
{
    // This is the matrix the crate is expected to carry in the shadow-texture program by day.
    const glm::mat4 crate = glm::translate(I, glm::vec3(-60.0f, -60.0f, 0.0f));
    // The stale matrix is set before the pass. Any glowing model that is drawn has it replaced.
    const glm::mat4 stale = glm::translate(I, glm::vec3(1.0f, 2.0f, 3.0f));
    // The sentinel still being in the shadow-texture program's model uniform after a night pass
    // shows the crate was not drawn.
    const glm::mat4 sentinel = glm::scale(I, glm::vec3(7.0f));
    Model* glowing[] = {&hearts[5], &diamonds[5], &moon, &sun, &water};

    struct Case { bool night; bool glowingDrawn; };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.night ? "night" : "day");
        nightMode = c.night;
        for (Model* m : glowing)
            m->setModelMatrix(stale);
        setUniformMatrix(shadowTextureShader, "model", sentinel);
        pass.use();
        renderScene(pass);

        for (Model* m : glowing)
            EXPECT_EQ(m->getModelMatrix() == stale, !c.glowingDrawn) << m->getName();
        expectMatrixNear(player.getModelMatrix(),
                         glm::translate(glm::rotate(I, glm::radians(-10.0f), X), glm::vec3(0, playerHeight + 0.1f, 0)),
                         "player");
        // The crate is drawn only by day, always with its own program; the pass's program is
        // current again afterwards.
        expectMatrixNear(uniformMatrix(shadowTextureShader, "model"), c.night ? sentinel : crate, "crate");
        EXPECT_EQ(currentInt(GL_CURRENT_PROGRAM), static_cast<GLint>(pass.id));
        // Records are still built, the undrawn ones from their old matrices.
        ASSERT_EQ(boundingBoxes.size(), 38u);
        // At night, heart 5's record is built from the stale matrix, unflattened, as hearts are in
        // the pass test.
        if (c.night) {
            const auto [minCorner, maxCorner] = expectedCorners("Heart.obj", stale, false);
            expectVecNear(boundingBoxes[8 + 3 * 5].getMin(), minCorner, "heart 5 min");
            expectVecNear(boundingBoxes[8 + 3 * 5].getMax(), maxCorner, "heart 5 max");
        }
    }
}

TEST_F(SceneTest, ParticlesAgeOncePerPassAndDrawWithThePassProgram)
{
    spawnBurst(2);
    particlesActive = true;
    // Particle 0 counts down from 2 and stops at 0. Lives of 0 or below are neither updated nor
    // drawn, and 500 stays alive through all three passes.
    particles[0].life = 2.0f;
    particles[1].life = 0.0f;   // never updated nor drawn
    particles[2].life = -40.0f;
    for (int i = 3; i < 10; ++i)
        particles[i].life = -1.0f;
    particles[9].life = 500.0f;
    const glm::mat4 untouched = glm::translate(I, glm::vec3(9.0f));
    particleModels[1].setModelMatrix(untouched);

    // This is the player's frame without the 0.1 offset that the player model itself gets.
    const glm::mat4 frame = glm::translate(glm::rotate(I, glm::radians(-10.0f), X), glm::vec3(0, playerHeight, 0));
    for (int passNumber = 1; passNumber <= 3; ++passNumber) {
        renderScene(pass);
        // Life drops by exactly one per pass, from 2 to 1 to 0, and then stays at 0 on the third
        // pass.
        EXPECT_EQ(particles[0].life, passNumber <= 2 ? 2.0f - passNumber : 0.0f);
        EXPECT_EQ(particles[9].life, 500.0f - passNumber);
    }
    // The zero-life particle keeps its position and its model keeps the matrix set above.
    EXPECT_EQ(particles[1].life, 0.0f);
    EXPECT_EQ(particles[1].x, 0.0f);
    EXPECT_EQ(particles[2].life, -40.0f);
    expectMatrixNear(particleModels[1].getModelMatrix(), untouched, "dead particle");
    // The model keeps the player's frame without the offset; the uniform has offset and scale.
    expectMatrixNear(particleModels[9].getModelMatrix(), frame, "particle 9");
    const Particle& p = particles[9];
    // After the pass the uniform holds the last particle drawn, slot 9. That is the frame moved by
    // the particle's position and then scaled by 3.
    expectMatrixNear(uniformMatrix(pass, "model"),
                     glm::scale(glm::translate(frame, glm::vec3(p.x, p.y, p.z)), glm::vec3(3.0f)), "last particle");
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LE(p.z, 0.0f);
    EXPECT_EQ(particleModels[9].getName(), "Diamond");
}

TEST_F(SceneTest, BurstsCopyTheLoadedItemAndShareItsGpuObjects)
{
    // No heart source exists until the first heart burst.
    EXPECT_FALSE(heartBurstSource.has_value());
    spawnBurst(1);
    ASSERT_TRUE(heartBurstSource.has_value());
    ASSERT_FALSE(heartBurstSource->getMeshes().empty());
    const GLuint sourceVao = heartBurstSource->getMeshes()[0].vao;
    // The source shares hearts[0]'s vertex array, so making it did not upload the mesh again.
    EXPECT_EQ(sourceVao, hearts[0].getMeshes()[0].vao) << "the collect imported and uploaded the item again";
    // Three more bursts each keep ten heart burst models. Every particle model shares the source's
    // vertex array and starts at the player's matrix.
    for (int burst = 0; burst < 3; ++burst) {
        spawnBurst(1);
        ASSERT_EQ(heartBurstModels.size(), 10u);
        for (const Model& m : particleModels) {
            EXPECT_EQ(m.getName(), "Heart");
            EXPECT_EQ(m.getMeshes()[0].vao, sourceVao);  // a copy, not a new upload
            EXPECT_EQ(m.getStartMatrix(), player.getModelMatrix());
        }
    }
    // Bursts add nothing to the object list, and heart bursts leave the diamond source unset.
    EXPECT_EQ(objects.size(), 8u);
    EXPECT_FALSE(diamondBurstSource.has_value());
}

TEST_F(SceneTest, BoxDisplayUsesTheBoxProgramOnlyWhenAsked)
{
    const glm::mat4 sentinel = glm::scale(I, glm::vec3(5.0f));
    // The sentinel is put in the box program's view uniform. A pass with boxes off must leave it
    // there.
    setUniformMatrix(boundingBoxShader, "view", sentinel);
    pass.use();
    renderScene(pass);
    expectMatrixNear(uniformMatrix(boundingBoxShader, "view"), sentinel, "boxes off");
    // With boxes off, the pass program is still current after the pass.
    EXPECT_EQ(currentInt(GL_CURRENT_PROGRAM), static_cast<GLint>(pass.id));

    showBoundingBoxes = true;
    // With boxes on, for both fill states the box program is left current, gets the frame's view
    // and projection, and the polygon mode follows polygonFill.
    for (bool fill : {true, false}) {
        polygonFill = fill;
        pass.use();
        renderScene(pass);
        EXPECT_EQ(currentInt(GL_CURRENT_PROGRAM), static_cast<GLint>(boundingBoxShader.id));
        expectMatrixNear(uniformMatrix(boundingBoxShader, "view"), view, "boxes on");
        expectMatrixNear(uniformMatrix(boundingBoxShader, "projection"), projection, "boxes on");
        GLint modes[2] = {0, 0};
        // Two ints are reserved for the query, and only the first is checked.
        glGetIntegerv(GL_POLYGON_MODE, modes);
        EXPECT_EQ(modes[0], fill ? GL_FILL : GL_LINE);
    }
    // Showing the outlines changes no model's matrix and no record.
    expectMatrixNear(trees[6].getModelMatrix(), trees[6].getStartMatrix(), "tree 6");
    // objects[5] is the listed Player copy. It keeps the identity even though the named player was
    // drawn with its own matrix.
    expectMatrixNear(objects[5].getModelMatrix(), I, "listed player copy");
    EXPECT_EQ(boundingBoxes.size(), 38u);
    // None of these passes may leave a GL error, since SetUp drained any earlier ones.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneTest, LightTransformsForEachShadowTechnique)
{
    // A one-matrix sentinel list is set up; the directional update must leave it untouched.
    const std::vector<glm::mat4> previous = {glm::mat4(2.0f)};
    shadowTransforms = previous;
    directionalShadow = true;
    updateLightTransforms();
    // In directional mode the view looks from lightPos to the origin with y up, and
    // lightSpaceMatrix is projection times view.
    expectMatrixNear(lightView, glm::lookAt(lightPos, glm::vec3(0.0f), Y), "lightView");
    expectMatrixNear(lightSpaceMatrix, lightProjection * lightView, "lightSpaceMatrix");
    EXPECT_EQ(shadowTransforms, previous);
    // The light sits at the origin of its space and looks down -z at the planet's centre.
    expectVecNear(glm::vec3(lightView * glm::vec4(lightPos, 1.0f)), glm::vec3(0.0f), "light");
    const glm::vec3 centre(lightView * glm::vec4(0, 0, 0, 1));
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
    // A negative z puts the planet's centre in front of the light, because view space looks down
    // -z.
    EXPECT_LT(centre.z, 0.0f);

    // The view is kept so the test can show that point mode does not touch it.
    const glm::mat4 keptView = lightView;
    directionalShadow = false;
    // Two calls still leave six matrices, so the list is rebuilt, not appended to; appending would
    // give 12.
    for (int call = 0; call < 2; ++call)
        updateLightTransforms();
    ASSERT_EQ(shadowTransforms.size(), 6u);
    // The faces follow the GL cube-map order +x, -x, +y, -y, +z, -z, each with the up vector
    // paired with it here.
    const glm::vec3 directions[6] = {X, -X, Y, -Y, Z, -Z};
    const glm::vec3 ups[6] = {-Y, -Y, Z, -Z, -Y, -Y};
    for (int face = 0; face < 6; ++face) {
        expectMatrixNear(shadowTransforms[face], shadowProj * glm::lookAt(lightPos, lightPos + directions[face], ups[face]),
                         "face " + std::to_string(face));
        // A point straight along the face's direction lands in the middle of that face.
        const glm::vec4 clip = shadowTransforms[face] * glm::vec4(lightPos + 10.0f * directions[face], 1.0f);
        EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-4f);
    }
    EXPECT_EQ(lightView, keptView);
}

TEST_F(SceneTest, ReleaseFreesOnlyTheListedModelsBuffers)
{
    // World is a listed model, while hearts are never listed.
    const GLuint worldBuffer = world.getMeshes()[0].vbo;
    const GLuint heartBuffer = hearts[0].getMeshes()[0].vbo;
    ASSERT_TRUE(glIsBuffer(worldBuffer));
    // After release, the listed world's buffer is gone, but hearts[0]'s buffer still exists.
    releaseScene();
    EXPECT_FALSE(glIsBuffer(worldBuffer));
    EXPECT_TRUE(glIsBuffer(heartBuffer));
}

} // namespace
