// Scratch state of the scene pass.
#pragma once

#include <vector>

#include <GL/glew.h>
#include <glm/glm.hpp>

#include "assets/model.h"
#include "assets/shader.h"
#include "assets/bounding_box.h"

// Where the player stands on the planet: its turn and the player's height.
struct PathPoint {
    float angleX;
    float angleZ;
    float height;
};

extern BoundingBox currentBox;   // copy of the box whose record is being built, carried into world space
extern PathPoint frameStartPlace;  // where the player stood when this frame's input began

// A draw of a see-through object, kept for the end of the scene pass (see draw.h).
struct SeeThroughDraw {
    const Model* object;
    Shader* shader;
    glm::mat4 matrix;  // scaled, as the program's "model"
    float opacity;
};
extern std::vector<SeeThroughDraw> seeThroughDraws;  // this scene pass's, in draw order
extern bool keepSeeThroughDraws;                     // true while a scene pass draws its objects
extern void (*drawUnderSeeThrough)();                // a colour pass's shapes laid under its see-through objects, or none

// One mesh of the water, drawn from an element buffer of its own that lists only the triangles
// the land does not cover (see sea_cover.h).
struct SeaPiece {
    GLuint sourceVertices = 0;           // the water mesh's vertex buffer it draws from
    glm::vec3 colour{0.0f};              // the mesh's diffuse colour ("modelColor")
    GLuint vertexArray = 0;              // the mesh's vertices with this piece's element buffer
    GLuint elements = 0;
    std::vector<unsigned int> corners;   // the mesh's indices, three a triangle
    std::vector<glm::vec3> centres;      // where the parts of each triangle lie, water's frame
    std::vector<unsigned int> shown;     // this turn's uncovered triangles' corners
    std::size_t shadedCorners = 0;       // this frame: the first of `shown` went through the shadow map
};
// Where on the planet the land covers the water, on the six faces of a cube around it.
struct SeaCover {
    int cellsPerEdge = 0;                // 0: no cover, the water is drawn whole
    std::vector<unsigned char> covered;  // per cell: a water triangle centred there is under land
    std::vector<SeaPiece> pieces;
    GLuint groundVertices = 0;           // the ground's first vertex buffer, to know its model
    float groundRadius = 0.0f;           // the ground's farthest point from the centre, unscaled
    glm::mat3 lastTurn{0.0f};            // the water's turn into the planet the lists are for
};
// A ball around something that casts a shadow on the ground, in the ground's own frame.
struct ShadowCaster {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};
// The day's light in the ground's own frame: parallel rays toward `toward` (a unit vector), or a
// point light at `position`, the cube map's.
struct ShadowLight {
    bool directional = true;
    glm::vec3 toward{0.0f, 1.0f, 0.0f};
    glm::vec3 position{0.0f};
};
// A triangle of the ground in its own frame, as the day's split of the ground tests it.
struct GroundTriangle {
    glm::vec3 corners[3];
    glm::vec3 normals[3];  // the corners' normals, as the lit pass reads them
    glm::vec3 centre{0.0f};
    float reach = 0.0f;    // its farthest corner from the centre
    float horizon = 0.0f;  // how high (a sine) the land rises around it, seen from it
};
// One mesh of the ground, drawn in the day's lit pass from an element buffer of its own that
// lists first the triangles a shadow may reach this frame, then those surely in the light (see
// shadow_receivers.h).
struct GroundPiece {
    glm::vec3 colour{0.0f};              // the mesh's diffuse colour ("modelColor")
    GLuint vertexArray = 0;              // the mesh's vertices with this piece's element buffer
    GLuint elements = 0;
    std::vector<unsigned int> corners;   // the mesh's indices, three a triangle
    std::vector<GroundTriangle> triangles;  // in the order of `corners`
    std::vector<unsigned int> ordered;   // this frame: shaded triangles' corners, then lit ones'
    std::size_t shadedCorners = 0;       // how many of `ordered` come first
    std::vector<unsigned char> shaded;   // this frame, per triangle: 1 when it went through the map
};
struct ShadowReceivers {
    std::vector<GroundPiece> pieces;
    GLuint groundVertices = 0;           // the ground's first vertex buffer, to know its model
    float lowestGround = 0.0f;           // a little under the ground's nearest point to the centre
    float highestHorizon = 1.0f;         // the highest any ground rises around a triangle (a sine)
    ShadowLight light;                   // this frame's light and casters, as the ground's split found them
    std::vector<ShadowCaster> casters;
};
extern ShadowReceivers shadowReceivers;  // built by scene set-up
extern bool shadowReceiversOn;           // splits the ground; off sends all of it through the map, for comparison
extern SeaCover seaCover;  // built by scene set-up
extern bool seaCoverOn;    // leaves the covered water out; off draws it whole, for comparison
