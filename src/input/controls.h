// Keyboard, mouse buttons and mouse look: the game's only input.
#pragma once

struct GLFWwindow;

// True when the key (a GLFW key code) reads as pressed; every key read of the game goes here.
bool keyPressed(int key);
// True when the mouse button (a GLFW button code) reads as pressed.
bool buttonPressed(int button);

// Once per frame: planet turn or free camera, jump, camera switch, settings, help, Esc, speed.
void processInput();
void mouseCallback(GLFWwindow* window, double xpos, double ypos);
void scrollCallback(GLFWwindow* window, double xoffset, double yoffset);
