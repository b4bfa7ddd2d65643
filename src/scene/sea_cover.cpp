// The sea under the land: which water triangles the ground covers, worked out once for a grid of
// directions from the planet's centre, and the water drawn without them.
#include "scene/sea_cover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "scene/shadow_receivers.h"
#include "scene/primitives.h"
#include "state/app.h"
#include "state/input.h"
#include "state/scene.h"

namespace {

constexpr int cellsPerEdge = 64;          // cells along each edge of a face of the cube of directions
constexpr int blockCells = 8;             // a block of 8 x 8 cells first gathers the sea near it
constexpr int waterSplits = 4;            // a water triangle is looked up at 4 x 4 parts of it
constexpr int groundSplits = 2;           // a ground triangle is placed as 2 x 2 parts of it
constexpr float groundClearance = 0.01f;  // model units: ground nearer the water than this counts as sea,
                                          // so the depth test always tells a covered triangle apart
constexpr float nearPlaneSlack = 0.1f;    // world units the camera keeps beyond its near plane's reach
constexpr double fullSphere = 4.0 * 3.14159265358979323846;  // steradians

struct Triangle {
    glm::vec3 a, b, c;
};

std::vector<Triangle> trianglesOf(const Mesh& mesh)
{
    std::vector<Triangle> triangles;
    const std::size_t count = mesh.vertices.size();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const unsigned int ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
        if (ia < count && ib < count && ic < count)
            triangles.push_back({mesh.vertices[ia].position, mesh.vertices[ib].position, mesh.vertices[ic].position});
    }
    return triangles;
}

std::vector<Triangle> trianglesOf(const Model& model)
{
    std::vector<Triangle> triangles;
    for (const Mesh& mesh : model.getMeshes()) {
        const std::vector<Triangle> own = trianglesOf(mesh);
        triangles.insert(triangles.end(), own.begin(), own.end());
    }
    return triangles;
}

float angleBetween(const glm::vec3& u, const glm::vec3& v)
{
    return std::acos(std::clamp(glm::dot(u, v), -1.0f, 1.0f));
}

glm::vec3 centreDirection(const Triangle& t) { return glm::normalize(t.a + t.b + t.c); }

// The widest angle, seen from the planet's centre, between a triangle's centre and its corners:
// every point of the triangle lies within it.
float reachOf(const Triangle& t)
{
    const glm::vec3 centre = centreDirection(t);
    return std::max({angleBetween(centre, glm::normalize(t.a)), angleBetween(centre, glm::normalize(t.b)),
                     angleBetween(centre, glm::normalize(t.c))});
}

// A triangle cut into splits x splits equal parts: where each part's centre lies, seen from the
// planet's centre, and the widest reach of a part.
struct Parts {
    std::vector<glm::vec3> centres;
    float reach = 0.0f;
};

Parts partsOf(const Triangle& t, int splits)
{
    Parts parts;
    const auto at = [&](int i, int j) {
        return t.a + (t.b - t.a) * (static_cast<float>(i) / splits) + (t.c - t.a) * (static_cast<float>(j) / splits);
    };
    const auto add = [&](const Triangle& part) {
        parts.centres.push_back(centreDirection(part));
        parts.reach = std::max(parts.reach, reachOf(part));
    };
    for (int i = 0; i < splits; ++i) {
        for (int j = 0; i + j < splits; ++j) {
            add({at(i, j), at(i + 1, j), at(i, j + 1)});
            if (i + j + 2 <= splits)
                add({at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    }
    return parts;
}

// Six times the volume of the tetrahedron from the centre: positive when the triangle turns its
// front (counter-clockwise) side away from the centre.
double outwardVolume(const Triangle& t)
{
    return glm::dot(glm::dvec3(t.a), glm::cross(glm::dvec3(t.b), glm::dvec3(t.c)));
}

// The solid angle a triangle covers, seen from the centre (Van Oosterom and Strackee).
double solidAngle(const Triangle& t)
{
    const glm::dvec3 a(t.a), b(t.b), c(t.c);
    const double la = glm::length(a), lb = glm::length(b), lc = glm::length(c);
    const double below = la * lb * lc + glm::dot(a, b) * lc + glm::dot(a, c) * lb + glm::dot(b, c) * la;
    return 2.0 * std::atan2(outwardVolume(t), below);
}

// Every ray from the centre crosses the ground exactly once when the ground is closed (each edge
// met once each way), every triangle faces away from the centre and together they cover the
// sphere of directions once. Only then does "under the ground" mean hidden from outside.
bool wrapsCentreOnce(const std::vector<Triangle>& ground)
{
    using Point = std::array<float, 3>;
    using Edge = std::pair<Point, Point>;
    const auto point = [](const glm::vec3& p) { return Point{p.x, p.y, p.z}; };
    std::map<Edge, int> edges;
    double covered = 0.0;
    for (const Triangle& t : ground) {
        if (!(outwardVolume(t) > 0.0))
            return false;
        covered += solidAngle(t);
        ++edges[{point(t.a), point(t.b)}];
        ++edges[{point(t.b), point(t.c)}];
        ++edges[{point(t.c), point(t.a)}];
    }
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1)
            return false;
    }
    return !ground.empty() && std::abs(covered - fullSphere) < 1e-3 * fullSphere;
}

// The distance from the centre to the triangle's plane: no point of the triangle is nearer.
float lowestPoint(const Triangle& t)
{
    const glm::vec3 normal = glm::cross(t.b - t.a, t.c - t.a);
    return glm::dot(normal, t.a) / glm::length(normal);
}

// A point on face f of the cube (+X, -X, +Y, -Y, +Z, -Z) at (u, v) in [-1, 1], as a direction.
glm::vec3 cubeDirection(int face, float u, float v)
{
    const int axis = face / 2;
    glm::vec3 d(0.0f);
    d[axis] = face % 2 == 0 ? 1.0f : -1.0f;
    d[(axis + 1) % 3] = u;
    d[(axis + 2) % 3] = v;
    return glm::normalize(d);
}

float cellEdge(int i) { return -1.0f + 2.0f * static_cast<float>(i) / cellsPerEdge; }

// The cell a direction falls in, or -1 for a direction that is not one (not finite, zero).
int cellOf(const glm::vec3& d)
{
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z))
        return -1;
    const glm::vec3 size = glm::abs(d);
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    if (!(size[axis] > 0.0f))
        return -1;
    const int face = axis * 2 + (d[axis] < 0.0f ? 1 : 0);
    const auto slot = [](float t) { return std::clamp(static_cast<int>((t + 1.0f) * 0.5f * cellsPerEdge), 0, cellsPerEdge - 1); };
    const int i = slot(d[(axis + 1) % 3] / size[axis]);
    const int j = slot(d[(axis + 2) % 3] / size[axis]);
    return (face * cellsPerEdge + i) * cellsPerEdge + j;
}

// A cell of face f, given by its first and last corner in cells, and how far from its centre
// its corners (and so all of it) lie.
struct Cell {
    glm::vec3 centre;
    float reach;
};

Cell cellAt(int face, int i0, int j0, int i1, int j1)
{
    const float u0 = cellEdge(i0), u1 = cellEdge(i1), v0 = cellEdge(j0), v1 = cellEdge(j1);
    const glm::vec3 centre = cubeDirection(face, (u0 + u1) * 0.5f, (v0 + v1) * 0.5f);
    const float reach = std::max({angleBetween(centre, cubeDirection(face, u0, v0)),
                                  angleBetween(centre, cubeDirection(face, u0, v1)),
                                  angleBetween(centre, cubeDirection(face, u1, v0)),
                                  angleBetween(centre, cubeDirection(face, u1, v1))});
    return {centre, reach};
}

std::vector<glm::vec3> within(const std::vector<glm::vec3>& points, const glm::vec3& centre, float angle)
{
    std::vector<glm::vec3> near;
    if (angle >= 3.14f)
        return points;
    const float nearest = std::cos(angle);
    std::copy_if(points.begin(), points.end(), std::back_inserter(near),
                 [&](const glm::vec3& p) { return glm::dot(p, centre) >= nearest; });
    return near;
}

// A part of a water triangle looked up in a cell lies within `reach` of the cell's centre plus
// the cell's own reach, and the ground over any point of it lies on a part of a sea triangle
// whose centre is within that triangle part's reach of the point (both included in `reach`):
// the cell is covered when no part of a sea triangle of the ground is centred that close. Each
// block of cells first gathers the sea parts near enough to any of its cells.
std::vector<unsigned char> coveredCells(const std::vector<glm::vec3>& seaParts, float reach)
{
    std::vector<unsigned char> covered(static_cast<std::size_t>(6 * cellsPerEdge * cellsPerEdge), 0);
    float widestCell = 0.0f;
    for (int face = 0; face < 6; ++face)
        for (int i = 0; i < cellsPerEdge; ++i)
            for (int j = 0; j < cellsPerEdge; ++j)
                widestCell = std::max(widestCell, cellAt(face, i, j, i + 1, j + 1).reach);
    for (int face = 0; face < 6; ++face) {
        for (int bi = 0; bi < cellsPerEdge; bi += blockCells) {
            for (int bj = 0; bj < cellsPerEdge; bj += blockCells) {
                const Cell block = cellAt(face, bi, bj, bi + blockCells, bj + blockCells);
                const std::vector<glm::vec3> nearBlock = within(seaParts, block.centre, block.reach + widestCell + reach);
                for (int i = bi; i < bi + blockCells; ++i) {
                    for (int j = bj; j < bj + blockCells; ++j) {
                        const Cell cell = cellAt(face, i, j, i + 1, j + 1);
                        const bool seaNear = !within(nearBlock, cell.centre, cell.reach + reach).empty();
                        covered[static_cast<std::size_t>((face * cellsPerEdge + i) * cellsPerEdge + j)] = seaNear ? 0 : 1;
                    }
                }
            }
        }
    }
    return covered;
}

// The water mesh's own vertices, read through an element buffer of the piece's own.
SeaPiece pieceOf(const Mesh& mesh)
{
    SeaPiece piece;
    piece.sourceVertices = mesh.vbo;
    piece.colour = mesh.color.diffuse;
    const std::size_t count = mesh.vertices.size();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const unsigned int* corners = &mesh.indices[i];
        if (corners[0] >= count || corners[1] >= count || corners[2] >= count)
            continue;
        const Triangle t{mesh.vertices[corners[0]].position, mesh.vertices[corners[1]].position,
                         mesh.vertices[corners[2]].position};
        const Parts parts = partsOf(t, waterSplits);
        piece.centres.insert(piece.centres.end(), parts.centres.begin(), parts.centres.end());
        piece.corners.insert(piece.corners.end(), corners, corners + 3);
    }
    makeMeshSubset(mesh, piece.vertexArray, piece.elements);
    return piece;
}

// Lists each piece's triangles whose centre, turned into the planet, lies in an open cell.
void listUncovered(const glm::mat3& waterToPlanet)
{
    for (SeaPiece& piece : seaCover.pieces) {
        piece.shown.clear();
        for (std::size_t t = 0; 3 * t < piece.corners.size(); ++t) {
            const auto first = piece.centres.begin() + static_cast<std::ptrdiff_t>(t * waterSplits * waterSplits);
            const bool underLand = std::all_of(first, first + waterSplits * waterSplits, [&](const glm::vec3& c) {
                const int cell = cellOf(waterToPlanet * c);
                return cell >= 0 && seaCover.covered[static_cast<std::size_t>(cell)] != 0;
            });
            if (underLand)
                continue;
            piece.shown.insert(piece.shown.end(), piece.corners.begin() + static_cast<std::ptrdiff_t>(3 * t),
                               piece.corners.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
        }
        glBindVertexArray(piece.vertexArray);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(piece.shown.size() * sizeof(unsigned int)),
                     piece.shown.data(), GL_STREAM_DRAW);
    }
    glBindVertexArray(0);
    seaCover.lastTurn = waterToPlanet;
}

// How far from the camera its near plane reaches, at the corners: nothing nearer is drawn.
float nearPlaneReach()
{
    const float slope = std::tan(glm::radians(camera.zoom) * 0.5f);
    return cameraNearPlane * std::sqrt(1.0f + slope * slope * (1.0f + aspectRatio * aspectRatio));
}

} // namespace

void buildSeaCover()
{
    releaseSeaCover();
    const std::vector<Triangle> ground = trianglesOf(world);
    const std::vector<Triangle> sea = trianglesOf(water);
    if (sea.empty() || !wrapsCentreOnce(ground))
        return;
    float waterRadius = 0.0f;
    float waterReach = 0.0f;
    for (const Triangle& t : sea) {
        waterRadius = std::max({waterRadius, glm::length(t.a), glm::length(t.b), glm::length(t.c)});
        waterReach = std::max(waterReach, partsOf(t, waterSplits).reach);
    }
    std::vector<glm::vec3> seaParts;  // parts of the ground triangles that may lie at or under the water
    float groundReach = 0.0f;
    float groundRadius = 0.0f;
    for (const Triangle& t : ground) {
        groundRadius = std::max({groundRadius, glm::length(t.a), glm::length(t.b), glm::length(t.c)});
        if (lowestPoint(t) > waterRadius + groundClearance)
            continue;
        const Parts parts = partsOf(t, groundSplits);
        seaParts.insert(seaParts.end(), parts.centres.begin(), parts.centres.end());
        groundReach = std::max(groundReach, parts.reach);
    }
    seaCover.covered = coveredCells(seaParts, waterReach + groundReach);
    for (const Mesh& mesh : water.getMeshes())
        seaCover.pieces.push_back(pieceOf(mesh));
    seaCover.groundVertices = world.getMeshes().front().vbo;
    seaCover.groundRadius = groundRadius;
    seaCover.lastTurn = glm::mat3(0.0f);
    seaCover.cellsPerEdge = cellsPerEdge;
}

void releaseSeaCover()
{
    for (SeaPiece& piece : seaCover.pieces) {
        glDeleteBuffers(1, &piece.elements);
        glDeleteVertexArrays(1, &piece.vertexArray);
    }
    seaCover = SeaCover{};
}

bool seaCoverApplies()
{
    if (!seaCoverOn || seaCover.cellsPerEdge == 0 || !polygonFill)
        return false;
    const std::vector<Mesh>& meshes = water.getMeshes();
    if (meshes.size() != seaCover.pieces.size() || world.getMeshes().empty() ||
        world.getMeshes().front().vbo != seaCover.groundVertices)
        return false;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i].vbo != seaCover.pieces[i].sourceVertices)
            return false;
    }
    return glm::length(camera.position) > seaCover.groundRadius * objectScale + nearPlaneReach() + nearPlaneSlack;
}

void drawUncoveredWater(Shader& shader, const glm::mat3& waterToPlanet)
{
    if (waterToPlanet != seaCover.lastTurn)
        listUncovered(waterToPlanet);
    // In the day's lit pass, the water no shadow reaches skips the shadow test, like the ground.
    const bool split = shadowReceiversApply(shader);
    const glm::mat4 waterModel = model;
    const std::vector<Mesh>& meshes = water.getMeshes();
    shader.use();
    for (std::size_t i = 0; i < seaCover.pieces.size(); ++i) {
        SeaPiece& piece = seaCover.pieces[i];
        if (piece.shown.empty())
            continue;
        glBindVertexArray(piece.vertexArray);
        std::size_t& shaded = piece.shadedCorners;
        shaded = piece.shown.size();
        if (split) {
            shaded = orderWaterForShadows(piece.shown, meshes[i], waterToPlanet);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(piece.shown.size() * sizeof(unsigned int)),
                         piece.shown.data(), GL_STREAM_DRAW);
        }
        shader.setVec3("modelColor", piece.colour);
        if (shaded > 0)
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(shaded), GL_UNSIGNED_INT, nullptr);
        if (shaded < piece.shown.size()) {
            const Shader& twin = surelyLitWaterProgram(waterModel);
            twin.setVec3("modelColor", piece.colour);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(piece.shown.size() - shaded), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(shaded * sizeof(unsigned int)));
            shader.use();
        }
    }
    glBindVertexArray(0);
}

int uncoveredWaterTriangles()
{
    std::size_t corners = 0;
    for (const SeaPiece& piece : seaCover.pieces)
        corners += piece.shown.size();
    return static_cast<int>(corners / 3);
}

int waterTriangles()
{
    std::size_t corners = 0;
    for (const SeaPiece& piece : seaCover.pieces)
        corners += piece.corners.size();
    return static_cast<int>(corners / 3);
}
