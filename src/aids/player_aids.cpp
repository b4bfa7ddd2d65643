// The player's aids in the frame's order; each aid lives in a file of its own.
#include "aids/player_aids.h"

#include "aids/blocked_notice.h"
#include "aids/counter_icons.h"
#include "aids/glide.h"
#include "state/aids.h"
#include "aids/help_overlay.h"
#include "aids/item_guide.h"
#include "aids/pause.h"
#include "aids/round.h"
#include "aids/see_through.h"
#include "aids/speed_notice.h"
#include "aids/start_card.h"
#include "state/app.h"

void updatePlayerAids()
{
    followGlide();
    handleHelpOverlayKey();
    updateStartCard();
    updateSpeedNotice();
    noteAskedTurn();
    updateSeeThrough();
}

// Runs updateRound first, so that a round won this frame already skips the blocked notice, the
// glide's end and the guide's choice in that same frame.
void updateAidsAfterPasses()
{
    updateRound();
    if (roundWon)
        return;
    updateBlockedNotice();
    endGlideWhenBlocked();
    updateItemGuide();
}

void drawAidsOnGround()
{
    if (!roundWon && !nightMode)
        drawGuideInTheWorld();
}

void drawAidsOverHud()
{
    // On the win screen only the round's end lines and the pause notice are drawn. The pause
    // notice comes last on both paths, so it lies over everything else.
    if (roundWon) {
        drawRoundEnd();
        drawPauseNotice();
        return;
    }
    drawCounterIcons();
    drawRoundClock();
    drawGuideOverlay();
    drawSpeedNotice();
    drawStartCard();
    drawHelpOverlay();
    drawPauseNotice();
}
