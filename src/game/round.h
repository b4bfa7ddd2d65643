// The round's restart, one of the rules: R on the win screen asks for it.
#pragma once

// Every item back, the planet, the jump, the speed, the view and the clock as at the start.
void startNewRound();
