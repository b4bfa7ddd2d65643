// The Euler-angle camera: vectors from yaw and pitch, view matrix, movement and mouse look.
#include "state/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

// Derives front, right and up at once, so a new camera is ready for getViewMatrix without a
// further call.
Camera::Camera(glm::vec3 startPosition, glm::vec3 upOfWorld, float startYaw, float startPitch)
    : position(startPosition), worldUp(upOfWorld), yaw(startYaw), pitch(startPitch)
{
    updateCameraVectors();
}

// front is a unit vector, so the target is the point one unit ahead of the eye along it.
glm::mat4 Camera::getViewMatrix() const { return glm::lookAt(position, position + front, up); }

void Camera::processKeyboard(CameraMovement direction, float deltaTime)
{
    // Scaled by the time passed: a movementSpeed of 3 and a deltaTime of 0.02 move the camera 0.06
    // units.
    const float velocity = movementSpeed * deltaTime;
    switch (direction) {
    case FORWARD: position += front * velocity; break;
    case BACKWARD: position -= front * velocity; break;
    case LEFT: position -= right * velocity; break;
    case RIGHT: position += right * velocity; break;
    case UP: position += up * velocity; break;
    case DOWN: position -= up * velocity; break;
    }
}

void Camera::processMouseMovement(float xOffset, float yOffset, bool constrainPitch)
{
    yaw += xOffset * mouseSensitivity;
    pitch += yOffset * mouseSensitivity;
    // Looking straight up or down would make front parallel to worldUp and right undefined.
    if (constrainPitch) {
        if (pitch > 89.0f)
            pitch = 89.0f;
        if (pitch < -89.0f)
            pitch = -89.0f;
    }
    updateCameraVectors();
}

void Camera::updateCameraVectors()
{
    const float yawRadians = glm::radians(yaw);
    const float pitchRadians = glm::radians(pitch);
    glm::vec3 f;
    // Yaw -90 and pitch 0 give (0, 0, -1), looking down -z; pitch 90 would give (0, 1, 0) whatever
    // the yaw.
    f.x = std::cos(yawRadians) * std::cos(pitchRadians);
    f.y = std::sin(pitchRadians);
    f.z = std::sin(yawRadians) * std::cos(pitchRadians);
    front = glm::normalize(f);
    right = glm::normalize(glm::cross(front, worldUp));
    // Recomputed from right and front so the three vectors stand at right angles: with front (0,
    // 0, -1) and worldUp (0, 1, 0), right is (1, 0, 0) and up (0, 1, 0).
    up = glm::normalize(glm::cross(right, front));
}

// Returned by value; pollOrbitKeys compares these names to tell whether the world camera is the
// active one.
std::string Camera::getName() const { return name; }

void Camera::setName(std::string newName) { name = std::move(newName); }
