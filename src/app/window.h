// Start-up of the window system, the context and the fixed pipeline state.
#pragma once

// Opens the "Velmora" window, the screen's size, with an OpenGL 3.3 core context: 0, or -1 on failure.
int initWindow();
// Fixed pipeline state, then the text renderer and the render targets.
void initResources();
