// Definitions of the platform's state, in the order of globals.h.
#include "state/platform.h"

std::string dataFolder;
std::string startFolder;
bool startMuted = false;

int padJoystick = -1;
PadActions padActions;
std::string padNotice;
double padNoticeUntil = 0.0;
