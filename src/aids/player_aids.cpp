// The player's aids in the frame's order; each aid lives in a file of its own.
#include "aids/player_aids.h"

#include "aids/counter_icons.h"
#include "aids/globals.h"
#include "aids/help_overlay.h"
#include "aids/item_guide.h"
#include "aids/pause.h"
#include "aids/round.h"
#include "aids/speed_notice.h"
#include "aids/start_card.h"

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
        drawPauseNotice();
        return;
    }
    drawCounterIcons();
    drawGuideArrow();
    drawSpeedNotice();
    drawStartCard();
    drawHelpOverlay();
    drawPauseNotice();
}
