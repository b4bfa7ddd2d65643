// A minimised or hidden window draws nothing: the loop sleeps on the window system instead.
#pragma once

// True while the window is iconified or not shown on the screen.
bool windowAway();
// Sleeps on window events until the window is back or asked to close, then restarts the
// frame clock so that the time away does not count as one long frame.
void waitUntilWindowBack();
