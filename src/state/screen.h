// The window's size. It never changes: the window cannot be resized, and the render targets, the
// text and every overlay are laid out for it.
#pragma once

constexpr int screenWidth = 1200;  // pixels
constexpr int screenHeight = 800;  // pixels
