// An Euler-angle camera: position, yaw and pitch in degrees, and the vectors derived from them.
#pragma once

#include <glm/glm.hpp>
#include <string>

enum CameraMovement { FORWARD = 0, BACKWARD = 1, LEFT = 2, RIGHT = 3, UP = 4, DOWN = 5 };

// A plain value; a copy is fully independent of its source, name included.
class Camera {
public:
    Camera(glm::vec3 position, glm::vec3 worldUp, float yaw, float pitch);

    glm::mat4 getViewMatrix() const;
    // Moves along the camera's own axes by movementSpeed * deltaTime.
    void processKeyboard(CameraMovement direction, float deltaTime);
    // Turns by the offsets times mouseSensitivity; pitch kept within [-89, 89] when constrained.
    void processMouseMovement(float xOffset, float yOffset, bool constrainPitch = true);
    void updateCameraVectors();
    std::string getName() const;
    void setName(std::string newName);

    glm::vec3 position;
    glm::vec3 front{0.0f, 0.0f, -1.0f};  // unit viewing direction
    glm::vec3 up{0.0f};
    glm::vec3 right{0.0f};
    glm::vec3 worldUp;                    // fixed after construction
    float yaw;                            // degrees; -90 looks down -z; never wrapped
    float pitch;                          // degrees
    float movementSpeed = 3.0f;           // world units per unit of processKeyboard's time
    float mouseSensitivity = 0.25f;       // degrees per unit of mouse offset
    float zoom = 45.0f;                   // vertical field of view, degrees
    std::string name;                     // "world" or "player" once the scene is set up
};
