// Model-space boxes, the world-space box records of a scene pass, and the touch test.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>
#include <string>

class Shader;

// The extents of a model in its own coordinates and the values derived from them.
// A plain value: copies share the outline's vertex array and buffer.
class BoundingBox {
public:
    BoundingBox();

    void setMinX(float value);
    void setMaxX(float value);
    void setMinY(float value);
    void setMaxY(float value);
    void setMinZ(float value);
    void setMaxZ(float value);

    // Recomputes center, size, drawMatrix, min and max from the six extents.
    void update();
    glm::vec3 getCenter() const;
    glm::vec3 getMax() const;
    glm::vec3 getMin() const;
    glm::vec3 getSize() const;

    // Keeps m scaled by the box size as the transform of the corners.
    void setModel(glm::mat4 m);
    // Carries min and max through the transform into world space (no division by w).
    void transformCorners();
    glm::vec3 getWorldMin() const;
    glm::vec3 getWorldMax() const;

    // Draws the outline of the box under modelMatrix; fill is the polygon mode to restore.
    void Draw(Shader& shader, bool fill, glm::mat4 modelMatrix);

    float minX, maxX, minY, maxY, minZ, maxZ;
    GLuint vao = 0;
    GLuint vbo = 0;
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    glm::mat4 drawMatrix{1.0f};
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 worldMin{0.0f};
    glm::vec3 worldMax{0.0f};
    glm::mat4 transform{1.0f};
    glm::mat4 cornerTransform{1.0f};
};

// One object's world-space corners as the collision rules see them. Corners are not
// re-sorted: once rotated, min may exceed max on an axis.
class BoxRecord {
public:
    BoxRecord(std::string name, glm::vec3 min, glm::vec3 max, int index);

    std::string getName() const;
    glm::vec3 getMin() const;
    glm::vec3 getMax() const;
    int getIndex() const;

private:
    std::string name;
    glm::vec3 min;
    glm::vec3 max;
    int index;  // slot in hearts, diamonds or trees; -1 for every other object
};

// True when a's maximum corner lies strictly within tolerance of b's minimum corner on
// every axis. Only those two points count, so the test is not symmetric.
bool intersects(const BoxRecord& a, const BoxRecord& b, float tolerance);
