// The round's restart: the game as it was at the start, the best time kept.
#include "game/round.h"

#include "state/aids.h"
#include "state/app.h"
#include "state/game.h"
#include "state/input.h"

namespace {

constexpr float startRotationSpeed = 0.5f;

} // namespace

// The burst's source models stay: they are imported once a run and every burst copies them.
void startNewRound()
{
    for (int i = 0; i < 10; ++i) {
        heartAlive[i] = true;
        diamondAlive[i] = true;
    }
    heartsLeft = diamondsLeft = 10;
    particlesActive = false;
    particles.clear();
    particleModels.clear();
    heartBurstModels.clear();
    diamondBurstModels.clear();

    worldAngleX = worldAngleZ = 0.0f;
    jumping = jumpFalling = false;
    playerHeight = groundHeight;
    rotationSpeed = shownSpeed = startRotationSpeed;
    camera = playerCamera;

    roundSeconds = 0.0f;
    roundWon = false;
}
