// The operating system's requests to stop (SIGTERM, SIGINT, SIGHUP): the game finishes the frame
// it is in, writes the screenshots still pending and closes as after Esc, with status 0.
#pragma once

#include <string>

// Installs the handler; it only notes which signal came.
void catchStopSignals();
// Sets the window's close flag once a stop signal has come; true then.
bool closeOnStopSignal();
// The line said at shutdown after a stop signal, e.g. "Stopped by SIGTERM: ...", or "".
std::string stopSignalLine(int signal);
