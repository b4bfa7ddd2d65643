// Model boxes, box records and the touch test of the collision rules.
#include "assets/bounding_box.h"

#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/shader.h"
#include "assets/unit_cube.h"

BoundingBox::BoundingBox() : minX(0.0f), maxX(0.0f), minY(0.0f), maxY(0.0f), minZ(0.0f), maxZ(0.0f)
{
    update();
}

void BoundingBox::setMinX(float value) { minX = value; }
void BoundingBox::setMaxX(float value) { maxX = value; }
void BoundingBox::setMinY(float value) { minY = value; }
void BoundingBox::setMaxY(float value) { maxY = value; }
void BoundingBox::setMinZ(float value) { minZ = value; }
void BoundingBox::setMaxZ(float value) { maxZ = value; }

void BoundingBox::update()
{
    center = glm::vec3((minX + maxX) / 2.0f, (minY + maxY) / 2.0f, (minZ + maxZ) / 2.0f);
    size = glm::vec3(maxX - minX, maxY - minY, maxZ - minZ);
    min = glm::vec3(minX, minY, minZ);
    max = glm::vec3(maxX, maxY, maxZ);
    drawMatrix = glm::translate(glm::mat4(1.0f), center) * glm::scale(glm::mat4(1.0f), size);
}

glm::vec3 BoundingBox::getCenter() const { return center; }
glm::vec3 BoundingBox::getMax() const { return max; }
glm::vec3 BoundingBox::getMin() const { return min; }
glm::vec3 BoundingBox::getSize() const { return size; }

void BoundingBox::setModel(glm::mat4 m) { transform = glm::scale(m, size); }

void BoundingBox::transformCorners()
{
    cornerTransform = transform;
    worldMin = glm::vec3(cornerTransform * glm::vec4(min, 1.0f));
    worldMax = glm::vec3(cornerTransform * glm::vec4(max, 1.0f));
}

glm::vec3 BoundingBox::getWorldMin() const { return worldMin; }
glm::vec3 BoundingBox::getWorldMax() const { return worldMax; }

BoxRecord::BoxRecord(std::string objectName, glm::vec3 worldMin, glm::vec3 worldMax, int slot)
    : name(std::move(objectName)), min(worldMin), max(worldMax), index(slot)
{
}

std::string BoxRecord::getName() const { return name; }
glm::vec3 BoxRecord::getMin() const { return min; }
glm::vec3 BoxRecord::getMax() const { return max; }
int BoxRecord::getIndex() const { return index; }

bool intersects(const BoxRecord& a, const BoxRecord& b, float tolerance)
{
    const glm::vec3 aMax = a.getMax();
    const glm::vec3 bMin = b.getMin();
    // Written as "tolerance > difference" so that a NaN difference fails its axis.
    const bool touchX = tolerance > std::fabs(aMax.x - bMin.x);
    const bool touchY = tolerance > std::fabs(aMax.y - bMin.y);
    const bool touchZ = tolerance > std::fabs(aMax.z - bMin.z);
    return touchX && touchY && touchZ;
}

namespace {

// One outline cube serves every box. Boxes are copied freely, so the names live here and
// each draw hands them to the box being drawn.
GLuint outlineVAO = 0;
GLuint outlineVBO = 0;

void createOutlineCube()
{
    glGenVertexArrays(1, &outlineVAO);
    glGenBuffers(1, &outlineVBO);
    glBindBuffer(GL_ARRAY_BUFFER, outlineVBO);
    glBufferData(GL_ARRAY_BUFFER, sizeof(unitCubeVertices), unitCubeVertices, GL_STATIC_DRAW);
    glBindVertexArray(outlineVAO);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

} // namespace

void BoundingBox::Draw(Shader& shader, bool fill, glm::mat4 modelMatrix)
{
    shader.use();
    // The cube spans -1..1: half the size about the centre covers exactly the extents.
    drawMatrix = glm::scale(glm::translate(modelMatrix, center), size / 2.0f);
    shader.setMat4("model", drawMatrix);

    if (outlineVAO == 0)
        createOutlineCube();
    vao = outlineVAO;
    vbo = outlineVBO;

    // Line mode shows the twelve triangles as their edges, face diagonals included.
    glBindVertexArray(vao);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDrawArrays(GL_TRIANGLES, 0, unitCubeVertexCount);
    glPolygonMode(GL_FRONT_AND_BACK, fill ? GL_FILL : GL_LINE);
    glBindVertexArray(0);
}
