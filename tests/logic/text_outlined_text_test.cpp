// The outline colour that keeps text readable on any background.
#include <gtest/gtest.h>

#include "text/outlined_text.h"

namespace {

TEST(OutlinedText, DarkTextGetsALightOutlineAndLightTextADarkOne)
{
    // The counts' pure red and blue read on the navy sky only with a light ring.
    EXPECT_GT(outlineColorFor({0.0f, 0.0f, 1.0f}).r, 0.8f);
    EXPECT_GT(outlineColorFor({1.0f, 0.0f, 0.0f}).r, 0.8f);
    EXPECT_LT(outlineColorFor({0.5f, 0.5f, 0.5f}).r, 0.2f);
    EXPECT_LT(outlineColorFor({1.0f, 0.86f, 0.2f}).r, 0.2f);
}

} // namespace
