// Definitions of the game-rule state, in the order of globals.h.
#include "state/game.h"

std::vector<BoxRecord> boundingBoxes;
bool worldPaused = false;
bool particlesActive = false;
std::vector<Particle> particles;
std::vector<Model> particleModels;
std::vector<Model> heartBurstModels;
std::vector<Model> diamondBurstModels;
std::optional<Model> heartBurstSource;
std::optional<Model> diamondBurstSource;
