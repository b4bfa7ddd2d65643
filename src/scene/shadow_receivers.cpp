// The ground under the day's shadows: which of its triangles a shadow may reach this frame, and
// the ground drawn in two parts, those through the map and the rest without it.
#include "scene/shadow_receivers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "scene/draw.h"
#include "scene/primitives.h"
#include "state/app.h"
#include "state/game.h"
#include "state/input.h"
#include "state/scene.h"

namespace {

// What the shadow test reads beyond a point, in the ground's units (a third of the world's): the
// filter's texels and the cube map's step off the surface, with room to spare.
constexpr float casterMargin = 0.05f;
// Clearance added to the land around a triangle before its height is measured: the same reach.
constexpr float reliefPad = 0.03f;
// A corner whose normal is turned from the light by more than this (a cosine) is lit whatever
// the map holds: the lit pass ignores the map there.
constexpr float turnedAwayBy = 1e-3f;
// The light must stand this much higher (a sine) over a triangle than the land around it rises.
constexpr float reliefMargin = 0.05f;
// Land farther off than this (a cosine of the angle at the planet's centre) is below the horizon of
// any ground between the lowest and highest radius; worked out from the radii, never wider than this.
constexpr float widestNeighbourhood = 0.85f;
// A caster is cut into at most this many balls along its longest side.
constexpr int mostSlabs = 4;
// Corners of a caster this far under the lowest ground still count (ground units).
constexpr float sunkClearance = 0.05f;
// The heights are measured once at start-up, each triangle against the land near it: a ground
// beyond this many triangle-and-corner pairs is drawn whole, as without the split.
constexpr double mostPairsMeasured = 2.0e7;

// The ground's corners, sorted by their direction's y, so the land near a direction is a range.
struct Land {
    std::vector<glm::vec3> points;
    std::vector<glm::vec3> directions;
};

struct Corners {
    glm::vec3 a, b, c;
};

Corners cornersOf(const Mesh& mesh, std::size_t first)
{
    return {mesh.vertices[mesh.indices[first]].position, mesh.vertices[mesh.indices[first + 1]].position,
            mesh.vertices[mesh.indices[first + 2]].position};
}

// The sine of the highest of `land` seen from any of the triangle's corners or its centre, measured
// against the plane square to the planet's radius there.
float horizonOf(const Corners& t, const Land& land, float nearCosine)
{
    const glm::vec3 centre = (t.a + t.b + t.c) / 3.0f;
    const glm::vec3 up = glm::normalize(centre);
    const glm::vec3 from[4] = {t.a, t.b, t.c, centre};
    // Directions within the angle differ by at most its chord in y.
    const float chord = std::sqrt(std::max(2.0f - 2.0f * nearCosine, 0.0f));
    const auto byY = [](const glm::vec3& d, float y) { return d.y < y; };
    const auto first = std::lower_bound(land.directions.begin(), land.directions.end(), up.y - chord, byY);
    float highest = -1.0f;
    for (auto it = first; it != land.directions.end() && it->y <= up.y + chord; ++it) {
        if (glm::dot(*it, up) < nearCosine)
            continue;
        const glm::vec3& y = land.points[static_cast<std::size_t>(it - land.directions.begin())];
        for (const glm::vec3& x : from) {
            const glm::vec3 d = y - x;
            const float length = glm::length(d);
            if (length > 1e-5f)
                highest = std::max(highest, (glm::dot(d, up) + reliefPad) / length);
        }
    }
    return std::min(highest, 1.0f);
}

GroundPiece pieceOf(const Mesh& mesh, const Land& land, float nearCosine)
{
    GroundPiece piece;
    piece.colour = mesh.color.diffuse;
    const std::size_t count = mesh.vertices.size();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const unsigned int* corners = &mesh.indices[i];
        if (corners[0] >= count || corners[1] >= count || corners[2] >= count)
            continue;
        const Corners t = cornersOf(mesh, i);
        GroundTriangle triangle;
        for (int k = 0; k < 3; ++k) {
            triangle.corners[k] = mesh.vertices[corners[k]].position;
            triangle.normals[k] = mesh.vertices[corners[k]].normal;
        }
        triangle.centre = (t.a + t.b + t.c) / 3.0f;
        for (const glm::vec3& corner : triangle.corners)
            triangle.reach = std::max(triangle.reach, glm::length(corner - triangle.centre));
        triangle.horizon = horizonOf(t, land, nearCosine);
        piece.corners.insert(piece.corners.end(), corners, corners + 3);
        piece.triangles.push_back(triangle);
    }
    makeMeshSubset(mesh, piece.vertexArray, piece.elements);
    return piece;
}

// How far the origin lies from a triangle in the plane square to `normal` (its corners already in
// that plane): 0 inside it.
float distanceToTriangle(const glm::vec3 (&corners)[3], const glm::vec3& normal)
{
    float sides[3];
    float nearest = 1e30f;
    for (int k = 0; k < 3; ++k) {
        const glm::vec3& p = corners[k];
        const glm::vec3& q = corners[(k + 1) % 3];
        const glm::vec3 edge = q - p;
        sides[k] = glm::dot(glm::cross(edge, -p), normal);
        const float length2 = glm::dot(edge, edge);
        const float t = length2 > 0.0f ? std::clamp(glm::dot(-p, edge) / length2, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, glm::length(p + t * edge));
    }
    const bool inside = (sides[0] >= 0.0f && sides[1] >= 0.0f && sides[2] >= 0.0f) ||
                        (sides[0] <= 0.0f && sides[1] <= 0.0f && sides[2] <= 0.0f);
    return inside ? 0.0f : nearest;
}

// From the world into the ground's own frame: the planet's turn undone and its scale divided out.
struct GroundFrame {
    glm::mat3 unturn;
    float scale;
    glm::vec3 point(const glm::vec3& p) const { return unturn * p / scale; }
};

// Balls around a model under its scaled matrix, in the ground's frame: the model cut across its
// longest side into as many slabs as that side is times the next (at most mostSlabs), each
// triangle in the ball of the slab its centre lies in, so a tall thin player casts a narrow
// shadow, not one as wide as he is tall. Triangles sunk wholly under the lowest ground (the
// mountain's and the pyramid's roots) are left out: a ray from ground the light reaches at all
// never passes under the lowest ground.
void addCasters(const Model& object, const glm::mat4& scaled, const GroundFrame& frame, std::vector<ShadowCaster>& casters)
{
    const BoundingBox box = object.getBoundingBox();
    const glm::vec3 size = box.getMax() - box.getMin();
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    const float longest = size[axis];
    const float next = std::max(std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]), 1e-6f);
    const int slabs = std::clamp(static_cast<int>(std::lround(longest / next)), 1, mostSlabs);
    struct Slab {
        std::vector<glm::vec3> points;
        glm::vec3 low{1e30f}, high{-1e30f};
    };
    std::vector<Slab> parts(static_cast<std::size_t>(slabs));
    for (const Mesh& mesh : object.getMeshes()) {
        const std::size_t count = mesh.vertices.size();
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const unsigned int* corners = &mesh.indices[i];
            if (corners[0] >= count || corners[1] >= count || corners[2] >= count)
                continue;
            glm::vec3 local(0.0f);
            glm::vec3 placed[3];
            bool standing = false;
            for (int k = 0; k < 3; ++k) {
                const glm::vec3& v = mesh.vertices[corners[k]].position;
                local += v / 3.0f;
                placed[k] = frame.point(glm::vec3(scaled * glm::vec4(v, 1.0f)));
                standing = standing || glm::length(placed[k]) > shadowReceivers.lowestGround;
            }
            if (!standing)
                continue;
            const float along = longest > 0.0f ? (local[axis] - box.getMin()[axis]) / longest : 0.0f;
            Slab& slab = parts[static_cast<std::size_t>(std::clamp(static_cast<int>(along * slabs), 0, slabs - 1))];
            for (const glm::vec3& p : placed) {
                slab.points.push_back(p);
                slab.low = glm::min(slab.low, p);
                slab.high = glm::max(slab.high, p);
            }
        }
    }
    for (const Slab& slab : parts) {
        if (slab.points.empty())
            continue;
        ShadowCaster caster{(slab.low + slab.high) * 0.5f, 0.0f};
        for (const glm::vec3& p : slab.points)
            caster.radius = std::max(caster.radius, glm::length(p - caster.centre));
        casters.push_back(caster);
    }
}

// Everything the day's depth pass draws besides the ground, the water and the sky.
std::vector<ShadowCaster> castersNow(const GroundFrame& frame)
{
    const glm::mat4 scale = glm::scale(glm::mat4(1.0f), glm::vec3(objectScale));
    std::vector<ShadowCaster> casters;
    addCasters(pyramid, pyramidMatrix() * scale, frame, casters);
    addCasters(player, playerMatrix() * scale, frame, casters);
    addCasters(mountain, mountainMatrix() * scale, frame, casters);
    for (const Model& tree : trees)
        addCasters(tree, worldRotation * tree.getStartMatrix() * scale, frame, casters);
    for (int i = 0; i < 10; ++i) {
        if (heartAlive[i])
            addCasters(hearts[i], itemMatrix(hearts[i]) * scale, frame, casters);
        if (diamondAlive[i])
            addCasters(diamonds[i], itemMatrix(diamonds[i]) * scale, frame, casters);
    }
    if (particlesActive) {
        const std::size_t copies = std::min(particles.size(), particleModels.size());
        for (std::size_t i = 0; i < copies; ++i) {
            if (particles[i].active)
                addCasters(particleModels[i], burstCopyMatrix(particles[i]) * scale, frame, casters);
        }
    }
    return casters;
}

ShadowLight lightNow(const GroundFrame& frame)
{
    ShadowLight light;
    light.directional = directionalShadow;
    light.toward = glm::normalize(frame.unturn * lightPos);
    light.position = frame.point(lightPos);
    return light;
}

// Orders each piece's triangles, those a shadow may reach first, and hands the order over.
void splitPieces(const ShadowLight& light, const std::vector<ShadowCaster>& casters)
{
    for (GroundPiece& piece : shadowReceivers.pieces) {
        std::vector<unsigned int> lit;
        piece.ordered.clear();
        piece.shaded.assign(piece.triangles.size(), 0);
        for (std::size_t t = 0; t < piece.triangles.size(); ++t) {
            const bool shaded = mayBeShaded(light, casters, piece.triangles[t]);
            piece.shaded[t] = shaded ? 1 : 0;
            std::vector<unsigned int>& into = shaded ? piece.ordered : lit;
            into.insert(into.end(), piece.corners.begin() + static_cast<std::ptrdiff_t>(3 * t),
                        piece.corners.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
        }
        piece.shadedCorners = piece.ordered.size();
        piece.ordered.insert(piece.ordered.end(), lit.begin(), lit.end());
        glBindVertexArray(piece.vertexArray);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(piece.ordered.size() * sizeof(unsigned int)),
                     piece.ordered.data(), GL_STREAM_DRAW);
    }
    glBindVertexArray(0);
}

// The twin program gets what the lit pass gave its own.
void shareLitPassUniforms(const Shader& twin, const glm::mat4& scaled)
{
    twin.use();
    twin.setMat4("projection", projection);
    twin.setMat4("view", view);
    twin.setVec3("viewPos", camera.position);
    twin.setVec3("lightPos", lightPos);
    twin.setMat4("lightSpaceMatrix", lightSpaceMatrix);
    twin.setInt("shadowsOn", 1);
    twin.setMat4("model", scaled);
}

// Draws corners [from, to) of each piece's order with the program in use.
void drawRange(const Shader& shader, bool shadedPart)
{
    for (const GroundPiece& piece : shadowReceivers.pieces) {
        const std::size_t from = shadedPart ? 0 : piece.shadedCorners;
        const std::size_t to = shadedPart ? piece.shadedCorners : piece.ordered.size();
        if (from == to)
            continue;
        shader.setVec3("modelColor", piece.colour);
        glBindVertexArray(piece.vertexArray);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(to - from), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(from * sizeof(unsigned int)));
    }
    glBindVertexArray(0);
}

} // namespace

bool casterMayShade(const ShadowLight& light, const ShadowCaster& caster, const GroundTriangle& triangle, float margin)
{
    const float width = caster.radius + margin;
    if (light.directional) {
        // A cylinder from the caster away from the light: the triangle must reach behind the
        // caster's front, and its outline seen along the rays must come within the cylinder.
        const glm::vec3 v = triangle.centre - caster.centre;
        const float along = glm::dot(v, light.toward);
        if (along > caster.radius + triangle.reach)
            return false;
        const glm::vec3 across = v - along * light.toward;
        const float near = width + triangle.reach;
        if (glm::dot(across, across) >= near * near)
            return false;
        glm::vec3 seen[3];
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 corner = triangle.corners[k] - caster.centre;
            seen[k] = corner - glm::dot(corner, light.toward) * light.toward;
        }
        return distanceToTriangle(seen, light.toward) < width;
    }
    // A cone from the point light around the caster, beyond its near side.
    const glm::vec3 toCaster = caster.centre - light.position;
    const glm::vec3 toGround = triangle.centre - light.position;
    const float casterDistance = glm::length(toCaster);
    const float groundDistance = glm::length(toGround);
    const float reach = triangle.reach + margin;
    if (casterDistance <= caster.radius || groundDistance <= reach)
        return true;
    if (groundDistance + triangle.reach < casterDistance - caster.radius)
        return false;
    const float coneAngle = std::asin(std::min(caster.radius / casterDistance, 1.0f)) +
                            std::asin(std::min(reach / groundDistance, 1.0f));
    if (coneAngle >= 3.14159265f)
        return true;
    const float cosine = glm::dot(toCaster, toGround) / (casterDistance * groundDistance);
    return cosine > std::cos(coneAngle);
}

bool turnedAway(const ShadowLight& light, const GroundTriangle& triangle)
{
    for (int k = 0; k < 3; ++k) {
        const glm::vec3& normal = triangle.normals[k];
        const glm::vec3 toLight =
            light.directional ? light.toward : glm::normalize(light.position - triangle.corners[k]);
        if (!(glm::dot(normal, toLight) < -turnedAwayBy * glm::length(normal)))
            return false;
    }
    return true;
}

bool reliefMayShade(const ShadowLight& light, const GroundTriangle& triangle, float margin)
{
    const glm::vec3 up = glm::normalize(triangle.centre);
    if (light.directional)
        return glm::dot(light.toward, up) < triangle.horizon + margin;
    // The direction to a point light turns across the triangle by at most its angular size.
    const glm::vec3 toLight = light.position - triangle.centre;
    const float distance = glm::length(toLight);
    if (distance <= triangle.reach)
        return true;
    return glm::dot(toLight, up) / distance < triangle.horizon + margin + triangle.reach / distance;
}

bool mayBeShaded(const ShadowLight& light, const std::vector<ShadowCaster>& casters, const GroundTriangle& triangle)
{
    if (turnedAway(light, triangle))
        return false;
    if (reliefMayShade(light, triangle, reliefMargin))
        return true;
    return std::any_of(casters.begin(), casters.end(),
                       [&](const ShadowCaster& caster) { return casterMayShade(light, caster, triangle, casterMargin); });
}

void buildShadowReceivers()
{
    releaseShadowReceivers();
    const std::vector<Mesh>& meshes = world.getMeshes();
    std::vector<glm::vec3> points;
    std::size_t triangles = 0;
    float lowest = 1e30f;
    float highest = 0.0f;
    for (const Mesh& mesh : meshes) {
        triangles += mesh.indices.size() / 3;
        for (const Vertex& v : mesh.vertices) {
            const float radius = glm::length(v.position);
            if (!(radius > 1e-5f && radius < 1e30f))
                continue;
            points.push_back(v.position);
            lowest = std::min(lowest, radius);
            highest = std::max(highest, radius);
        }
    }
    // Each triangle may bring its own copies of its corners: each place is measured once.
    std::sort(points.begin(), points.end(), [](const glm::vec3& p, const glm::vec3& q) {
        return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : p.z < q.z;
    });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.empty() || static_cast<double>(triangles) * static_cast<double>(points.size()) > mostPairsMeasured)
        return;
    std::sort(points.begin(), points.end(), [](const glm::vec3& p, const glm::vec3& q) {
        return p.y / glm::length(p) < q.y / glm::length(q);
    });
    Land land;
    land.points = points;
    for (const glm::vec3& p : points)
        land.directions.push_back(glm::normalize(p));
    // Land at an angle whose cosine is below lowest / highest lies under any ground's horizon.
    const float nearCosine = std::min(lowest / highest, 1.0f) - 0.01f;
    for (const Mesh& mesh : meshes)
        shadowReceivers.pieces.push_back(pieceOf(mesh, land, std::max(nearCosine, widestNeighbourhood)));
    shadowReceivers.groundVertices = meshes.front().vbo;
    shadowReceivers.highestHorizon = -1.0f;
    for (const GroundPiece& piece : shadowReceivers.pieces)
        for (const GroundTriangle& triangle : piece.triangles)
            shadowReceivers.highestHorizon = std::max(shadowReceivers.highestHorizon, triangle.horizon);
    shadowReceivers.lowestGround = lowest - sunkClearance;
}

void releaseShadowReceivers()
{
    for (GroundPiece& piece : shadowReceivers.pieces) {
        glDeleteBuffers(1, &piece.elements);
        glDeleteVertexArrays(1, &piece.vertexArray);
    }
    shadowReceivers = ShadowReceivers{};
}

bool shadowReceiversApply(const Shader& shader)
{
    // The boxes' outlines (F7) are drawn into the map too, and cast their lines' shadows anywhere.
    if (!shadowReceiversOn || nightMode || !shadowsOn || showBoundingBoxes || shadowReceivers.pieces.empty())
        return false;
    if (shader.id != lightingShader.id || surelyLitLightingShader.id == 0)
        return false;
    const std::vector<Mesh>& meshes = world.getMeshes();
    return meshes.size() == shadowReceivers.pieces.size() && meshes.front().vbo == shadowReceivers.groundVertices;
}

void drawGroundSplit(Shader& shader, glm::mat4 scaled)
{
    const GroundFrame frame{glm::transpose(glm::mat3(worldRotation)), objectScale};
    shadowReceivers.light = lightNow(frame);
    shadowReceivers.casters = castersNow(frame);
    splitPieces(shadowReceivers.light, shadowReceivers.casters);
    model = scaled;  // the casters' matrices were built in it
    shareLitPassUniforms(surelyLitLightingShader, scaled);
    drawRange(surelyLitLightingShader, false);
    shader.use();
    shader.setMat4("model", scaled);
    drawRange(shader, true);
}

std::size_t orderWaterForShadows(std::vector<unsigned int>& shown, const Mesh& mesh, const glm::mat3& waterToPlanet)
{
    std::vector<unsigned int> lit;
    std::vector<unsigned int> shaded;
    for (std::size_t i = 0; i + 2 < shown.size(); i += 3) {
        GroundTriangle triangle;
        for (int k = 0; k < 3; ++k) {
            triangle.corners[k] = waterToPlanet * mesh.vertices[shown[i + k]].position;
            triangle.normals[k] = waterToPlanet * mesh.vertices[shown[i + k]].normal;
            triangle.centre += triangle.corners[k] / 3.0f;
        }
        for (const glm::vec3& corner : triangle.corners)
            triangle.reach = std::max(triangle.reach, glm::length(corner - triangle.centre));
        // The water lies under every ground: any ground near it may rise as high as any does.
        triangle.horizon = shadowReceivers.highestHorizon;
        std::vector<unsigned int>& into = mayBeShaded(shadowReceivers.light, shadowReceivers.casters, triangle) ? shaded : lit;
        into.insert(into.end(), shown.begin() + static_cast<std::ptrdiff_t>(i), shown.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
    const std::size_t first = shaded.size();
    shown = std::move(shaded);
    shown.insert(shown.end(), lit.begin(), lit.end());
    return first;
}

const Shader& surelyLitWaterProgram(const glm::mat4& waterModel)
{
    surelyLitLightingShader.use();
    surelyLitLightingShader.setMat4("model", waterModel);
    return surelyLitLightingShader;
}

int shadedGroundTriangles()
{
    std::size_t corners = 0;
    for (const GroundPiece& piece : shadowReceivers.pieces)
        corners += piece.shadedCorners;
    return static_cast<int>(corners / 3);
}

int groundTriangles()
{
    std::size_t corners = 0;
    for (const GroundPiece& piece : shadowReceivers.pieces)
        corners += piece.corners.size();
    return static_cast<int>(corners / 3);
}
