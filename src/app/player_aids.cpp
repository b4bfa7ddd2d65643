// The player's aids in the frame's order; each aid lives in a file of its own.
#include "app/player_aids.h"

#include "app/aids_globals.h"
#include "app/counter_icons.h"
#include "app/help_overlay.h"
#include "app/item_guide.h"
#include "app/round.h"
#include "app/speed_notice.h"
#include "app/start_card.h"

void updatePlayerAids()
{
    handleHelpOverlayKey();
    updateStartCard();
    updateSpeedNotice();
}

void drawAidsUnderHud()
{
    updateRound();
    if (roundWon)
        return;
    updateItemGuide();
    drawGroundRings();
}

void drawAidsOverHud()
{
    if (roundWon) {
        drawRoundEnd();
        return;
    }
    drawCounterIcons();
    drawGuideArrow();
    drawSpeedNotice();
    drawStartCard();
    drawHelpOverlay();
}
