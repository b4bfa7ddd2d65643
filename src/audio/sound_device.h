// The audio device: opened once at start-up, closed at exit. Without one the game plays silently.
#pragma once

#include <string>

// Opens the default device and a context, sets the distance model, loads every sound and makes
// its source. On a machine without a usable device or driver it prints one line saying why
// sound is off and leaves everything empty.
void startSound();
// Stops every source, frees the sources and buffers, closes the context and the device (a
// driver that writes a file finishes it here).
void stopSound();
// Mutes or unmutes everything the game plays; also before startSound (from the command line).
void setSoundMuted(bool muted);

// The one line's reason, from what the audio libraries wrote while the device was being opened
// (their own lines, kept off the console) and the error OpenAL reported.
std::string whySoundIsOff(const std::string& libraryOutput, int openError, const char* driverList);
