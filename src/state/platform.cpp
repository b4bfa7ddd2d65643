// Definitions of the platform's state, in the order of globals.h.
#include "state/platform.h"

std::string dataFolder;
std::string startFolder;
bool startMuted = false;
volatile std::sig_atomic_t stopSignal = 0;

int padJoystick = -1;
PadActions padActions;
