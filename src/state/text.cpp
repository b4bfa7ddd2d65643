/*
 * Defines the game's single notice queue, empty and with its clock at zero.
 */
#include "state/text.h"

NoticeQueue notices;
