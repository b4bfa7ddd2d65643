// F12 saves a screenshot: the finished frame as it is on screen, heads-up text included, as a
// PNG of the window's size. The frame only reads its pixels back; the PNG is encoded and written
// beside it, so the frame of the key does not stall on compression or the disk.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "state/showcase.h"

// Where screenshots go: <pictures>/Velmora when the pictures folder is set (XDG_PICTURES_DIR),
// else <home>/Pictures/Velmora when that Pictures folder exists, else the working folder the
// game was started in. Null or empty variables count as unset; relative folders are taken from
// the working folder.
std::string screenshotFolder(const char* picturesFolder, const char* home, const std::string& workingFolder);
// "Velmora-2026-05-04_21-07-09.png", then "-2", "-3"... before ".png" for later shots of the same second.
std::string screenshotFileName(const std::tm& localTime, int counter);
// Creates folder when needed and writes the picture (RGB, rows top to bottom) into it under a
// name no file has yet; never replaces a file. Touches no OpenGL, so it runs off the frame.
ScreenshotResult writeScreenshot(const std::vector<unsigned char>& rgb, int width, int height,
                                 const std::string& folder, const std::tm& localTime);
// Pixels as OpenGL reads them: RGBA, rows from the bottom.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};
// The window's colour buffer as drawn so far this frame (before the swap). Quick: the frame of
// the key pays only for this.
FramePixels readFinishedFrame(int width, int height);
// The same pixels as the file holds them: RGB, rows from the top. Touches no OpenGL.
std::vector<unsigned char> topDownRgb(const FramePixels& frame);

// At start-up: makes the read-back target, so the first F12 is as quick as the others.
void prepareScreenshots();
// At the end of the frame, before the swap: F12 once per press reads the frame back and starts
// its file; screenshots that have been written are reported on the console and on screen.
void handleScreenshotKey();
// The name of the notice in the notice queue (text/notices.h).
constexpr const char* screenshotNoticeName = "screenshot";
// "Screenshot saved" (or not) for a moment after the file is done.
void showScreenshotNotice(const ScreenshotResult& result);
// At exit: waits for the files still being written and reports them.
void finishScreenshots();
