// Definitions of the platform's state, in the order of globals.h.
#include "platform/globals.h"

std::string dataFolder;
