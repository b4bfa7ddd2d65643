// A heart and a diamond beside the counts, so the two numbers say what they count.
#pragma once

void drawCounterIcons();
