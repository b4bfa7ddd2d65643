// The round: its play time, what the win screen adds, and R to play again (the restart itself: game/round.h).
#pragma once

#include <string>

// Counts the round's time until everything is collected; R then starts a new round.
void updateRound();
// Under the win screen's own lines: the round's time, the best time since start once more than
// one round was won, and how to play again.
void drawRoundEnd();
// During play, under the counts: the round's time, and from the second round on the best time
// since start under it. Nothing on the win screen.
void drawRoundClock();
// "Best 1:02.4" once a round was won since the game started, else "".
std::string clockBestLine();
// "Best: 1:02.4" once more than one round was won since the game started, else "".
std::string bestTimeLine();
// The time in minutes, seconds and tenths, as the win screen shows it ("1:05.3").
std::string formatRoundTime(float seconds);
