// Definitions of the game's run-time state, in the order of globals.h.
#include "state/app.h"
#include "state/screen.h"

#include <glm/gtc/matrix_transform.hpp>

GLFWwindow* window = nullptr;
double currentFrame = 0.0;
float deltaTime = 0.0f;
float frameInterval = 0.0f;
float lastFrame = 0.0f;
float framerate = 0.0f;
std::string windowSystemError;

bool nightMode = false;
bool bloomOn = true;
bool directionalShadow = true;
bool shadowsOn = true;
bool blendingOn = true;
bool frameTimeOn = false;
bool polygonFill = true;
bool showBoundingBoxes = false;
bool frustumCullingOn = true;
bool nearestSampling = true;
bool mipMapping = true;

float objectScale = 3.0f;
// With a step of 0.25 a click, the range of 0 to 1 holds five speeds, and the start of 0.5 sits in
// the middle, two clicks from either end.
float rotationSpeed = 0.5f;
float rotationSpeedStep = 0.25f;
float cameraNearPlane = 0.1f;
float cameraFarPlane = 100.0f;
// Computed from screen.h's sizes; the cast makes it a float division, so a 1280 by 720 screen
// gives 1.78 rather than the integer 1.
float aspectRatio = static_cast<float>(screenWidth) / screenHeight;
float shadowNearPlane = 1.0f;
float shadowFarPlane = 30.0f;
float shadowOrthoExtent = 10.0f;
float exposure = 1.0f;
// The two draw buffers of hdrFBO, one for each of its colour targets, so a single night scene pass
// writes both.
GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
int particleCount = 10;

float orbitAngle = 1.0f;
float waterAngle = 1.0f;
float spinAngle = 1.0f;
// Identity until the first frame builds them from the angles.
glm::mat4 orbitRotation(1.0f);
glm::mat4 spinRotation(1.0f);
float worldAngleX = 0.0f;
float worldAngleY = 0.0f;
float worldAngleZ = 0.0f;
glm::mat4 worldRotation(1.0f);

// Constant-initialised, so the cameras (another file) can be built from it at start-up.
glm::vec3 playerPosition(0.0f, playerStartHeight, 0.0f);
float groundHeight = 0.0f;
float playerHeight = 0.0f;
float jumpPeak = 0.0f;
float jumpStep = 0.0f;
bool jumping = false;
bool jumpFalling = false;

bool heartAlive[10] = {};
bool diamondAlive[10] = {};
int heartsLeft = 0;
int diamondsLeft = 0;
GLuint woodTexture = 0;

glm::mat4 projection(1.0f);
glm::mat4 view(1.0f);
glm::mat4 model(1.0f);
glm::vec3 lightPos(-2.0f, 40.0f, 0.0f);
// Built after the planes above: same file, so definition order is initialisation order.
glm::mat4 lightProjection = glm::ortho(-shadowOrthoExtent, shadowOrthoExtent, -shadowOrthoExtent,
                                       shadowOrthoExtent, shadowNearPlane, shadowFarPlane);
glm::mat4 lightView(1.0f);
glm::mat4 lightSpaceMatrix(1.0f);
// A 90-degree field at aspect 1 makes each cube face cover exactly one sixth of the view around
// the light; 1024 / 1024 matches the square 1024 by 1024 faces of depthCubemap.
glm::mat4 shadowProj = glm::perspective(glm::radians(90.0f), 1024.0f / 1024.0f, shadowNearPlane,
                                        shadowFarPlane);
// Empty until the six face matrices are built.
std::vector<glm::mat4> shadowTransforms;

// 0 names no GL object; each of these stays 0 until start-up creates it.
GLuint hdrFBO = 0;
GLuint colorBuffers[2] = {0, 0};
GLuint rboDepth = 0;
GLuint pingpongFBO[2] = {0, 0};
GLuint pingpongColorbuffers[2] = {0, 0};
GLuint depthMapFBO = 0;
GLuint depthMap = 0;
GLuint depthCubemapFBO = 0;
GLuint depthCubemap = 0;
GLuint quadVAO = 0, quadVBO = 0;
GLuint cubeVAO = 0, cubeVBO = 0;
GLuint shadowMapSampler = 0;
GLuint shadowCubeSampler = 0;

Shader shadowMappingShader;
Shader shadowMappingDepthShader;
Shader shadowTextureShader;
Shader boundingBoxShader;
Shader pointShadowShader;
Shader surelyLitShader;
Shader pointSurelyLitShader;
Shader pointShadowDepthShader;
Shader bloomShader;
Shader lightboxShader;
Shader blurShader;
Shader bloomFinalShader;
Shader lightingShader;
Shader surelyLitLightingShader;
Shader depthShader;

Model world;
Model moon;
Model sun;
Model water;
Model cube;
Model player;
Model mountain;
Model pyramid;
Model hearts[10];
Model diamonds[10];
std::vector<Model> trees;
std::vector<Model> objects;
// Ends in a slash so a model's file name can be appended as it is, giving for example
// "Persistence/Objects/Heart.obj".
std::string objectsDirectory = "Persistence/Objects/";
