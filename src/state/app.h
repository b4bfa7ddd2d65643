// The game's run-time state: timing, settings, animation, player, collectibles, matrices,
// render targets, shader programs and scene models. Everything lives for the whole run.
#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "assets/model.h"
#include "assets/shader.h"

// --- window and frame timing (written by the frame loop)
extern GLFWwindow* window;  // the one game window, screenWidth x screenHeight
extern double currentFrame;  // seconds since GLFW started, sampled at the frame's start
extern float deltaTime;      // seconds between the starts of this frame and the last
extern float frameInterval;  // the same as it really passed: a stall's whole length, a paused frame's too
extern float lastFrame;      // currentFrame of the previous frame
extern float framerate;      // frames per second of the frame-rate line; recomputed while shown
extern std::string windowSystemError;  // GLFW's last error text, kept by its error callback

// --- settings, each flipped by a key
extern bool nightMode;          // N: night path with point lights and bloom
extern bool bloomOn;            // B: the composite adds the blurred bright parts
extern bool directionalShadow;  // F10: 2D shadow map; false: cube shadow map
extern bool shadowsOn;          // F6: the lit pass applies shadows
extern bool blendingOn;         // F9: alpha blending for the frame
extern bool frameTimeOn;        // F2: the frame-rate line is drawn
extern bool polygonFill;        // F3: false draws wireframe
extern bool showBoundingBoxes;  // F7: the scene pass draws the boxes it refreshes
extern bool frustumCullingOn;   // F8: reported only
extern bool nearestSampling;    // F4: reported only
extern bool mipMapping;         // F5: reported only

// --- tuning values
constexpr float playerStartHeight = 14.0f;  // y of playerPosition; constant so the cameras can use it
extern float objectScale;        // uniform scale of everything on or around the planet
extern float rotationSpeed;      // radians per second of world turn and sky; 0 to 1 in 0.25 steps
extern float rotationSpeedStep;  // change of rotationSpeed per mouse click
extern float cameraNearPlane;
extern float cameraFarPlane;
extern float aspectRatio;        // screenWidth / screenHeight
extern float shadowNearPlane;    // near plane of both light projections
extern float shadowFarPlane;     // far plane of both light projections ("far_plane")
extern float shadowOrthoExtent;  // half-width and half-height of the directional light's box
extern float exposure;           // tone-mapping exposure of the night composite
extern GLenum attachments[2];    // draw buffers of the HDR target
extern int particleCount;        // particles per collection burst

// --- animation (angles in radians, grow without bound)
extern float orbitAngle;           // sun and moon about z
extern float waterAngle;           // water about x
extern float spinAngle;            // hearts and diamonds about their own y
extern glm::mat4 orbitRotation;    // from orbitAngle before this frame's increment
extern glm::mat4 spinRotation;     // from spinAngle before this frame's increment
extern float worldAngleX;          // planet turn; W/S change it
extern float worldAngleY;          // never changes
extern float worldAngleZ;          // planet turn; A/D change it
extern glm::mat4 worldRotation;    // rebuilt by every world draw; read by the draws after it

// --- player and jump (heights above the planet's centre)
extern glm::vec3 playerPosition;  // where the player camera starts
extern float groundHeight;        // the player's height at rest
extern float playerHeight;        // current height, jump included
extern float jumpPeak;            // groundHeight + 0.7
extern float jumpStep;            // height change of this frame's jump step
extern bool jumping;              // a jump is under way
extern bool jumpFalling;          // the jump has passed its peak

// --- collectibles
extern bool heartAlive[10];    // true until heart i is collected
extern bool diamondAlive[10];  // true until diamond i is collected
extern int heartsLeft;         // recounted after every frame's passes
extern int diamondsLeft;       // recounted after every frame's passes
extern GLuint woodTexture;     // the crate image

// --- matrices and the shadow light
extern glm::mat4 projection;        // camera projection of this frame
extern glm::mat4 view;              // camera view of this frame
extern glm::mat4 model;             // scratch: every draw builds its matrix here
extern glm::vec3 lightPos;          // the shadow-casting light; never moves
extern glm::mat4 lightProjection;   // orthographic box of the directional light
extern glm::mat4 lightView;         // view of the directional light
extern glm::mat4 lightSpaceMatrix;  // lightProjection * lightView
extern glm::mat4 shadowProj;        // 90-degree projection of each cube-map face
extern std::vector<glm::mat4> shadowTransforms;  // the six cube-face light matrices

// --- render targets (created once at start-up, never resized)
extern GLuint hdrFBO;                   // night scene: two colour targets and depth
extern GLuint colorBuffers[2];          // [0] lit HDR scene, [1] its bright parts
extern GLuint rboDepth;                 // depth of hdrFBO
extern GLuint pingpongFBO[2];           // the blur's two targets
extern GLuint pingpongColorbuffers[2];  // their colour textures
extern GLuint depthMapFBO;              // 2D shadow map target
extern GLuint depthMap;                 // 1024 x 1024 depth texture
extern GLuint depthCubemapFBO;          // cube shadow map target
extern GLuint depthCubemap;             // 1024 x 1024 depth cube map
extern GLuint quadVAO, quadVBO;         // full-screen quad, made on first use
extern GLuint cubeVAO, cubeVBO;         // the crate cube, made on first use
extern GLuint shadowMapSampler;         // unit 1 in the directional lit pass: raw depths for the gathers, far border
extern GLuint shadowCubeSampler;        // unit 1 in the cube-map lit pass: raw distances for the gathers

// --- shader programs (built at start-up)
extern Shader shadowMappingShader;       // day lit pass, directional shadows
extern Shader shadowMappingDepthShader;  // day depth pass into depthMap
extern Shader shadowTextureShader;       // the wooden crate
extern Shader boundingBoxShader;         // box outlines
extern Shader pointShadowShader;         // day lit pass, cube-map shadows
extern Shader pointShadowDepthShader;    // day depth pass into depthCubemap (geometry stage)
extern Shader bloomShader;               // night scene pass with point lights
extern Shader lightboxShader;            // night glowing objects
extern Shader blurShader;                // night Gaussian blur
extern Shader bloomFinalShader;          // night composite
extern Shader surelyLitShader;           // day lit pass, directional: ground no shadow reaches, map skipped
extern Shader pointSurelyLitShader;      // day lit pass, cube map: ground no shadow reaches, map skipped
extern Shader lightingShader;            // this frame's lit program (a copy of one above)
extern Shader surelyLitLightingShader;   // this frame's lit program for ground no shadow reaches
extern Shader depthShader;               // this frame's depth program (a copy of one above)

// --- scene models (loaded at start-up)
extern Model world;
extern Model moon;
extern Model sun;
extern Model water;
extern Model cube;
extern Model player;
extern Model mountain;
extern Model pyramid;
extern Model hearts[10];
extern Model diamonds[10];
extern std::vector<Model> trees;      // the ten trees in placement order
extern std::vector<Model> objects;    // copies of the eight models above, in load order
extern std::string objectsDirectory;  // "Persistence/Objects/", prefix of every model path
