// The game's timed notices drawn two at a time: whichever two show at once, their letters (with
// their outlines) stand in rows of their own, and alone each stands where it always has.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "aids/blocked_notice.h"
#include "aids/speed_notice.h"
#include "audio/sound_notice.h"
#include "frame_pixels.h"
#include "gl_env.h"
#include "platform/gamepad.h"
#include "showcase/screenshot.h"
#include "state/aids.h"
#include "state/app.h"
#include "showcase/mode_notice.h"
#include "state/showcase.h"
#include "state/text.h"
#include "text/notices.h"
#include "text/text_renderer.h"

namespace {

struct GameNotice {
    const char* name;
    std::function<void()> post;  // as the game posts it
};

const GameNotice gameNotices[] = {
    {"speed", [] { shownSpeed = 0.5f; rotationSpeed = 0.75f; updateSpeedNotice(); }},
    {"blocked", [] { showBlockedNotice("Mountain"); }},
    {"sound", [] { showSoundNotice(); }},
    {"screenshot", [] { showScreenshotNotice({true, "/tmp/Pictures/Velmora/velmora-1.png", ""}); }},
    {"pad", [] { showPadNotice("Gamepad connected: Xbox Controller"); }},
    {"mode", [] {
         const ModeSettings left = noticedModeSettings;
         noticedModeSettings.boxes = !showBoundingBoxes;  // as if F7 had just been pressed
         noticeModeChanges();
         noticedModeSettings = left;
     }},
};

// The runs of rows holding ink, bottom first: [first row, last row + 1).
std::vector<std::pair<int, int>> inkedRows(const Image& picture)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < picture.height; ++y) {
        bool inked = false;
        for (int x = 0; x < picture.width && !inked; ++x)
            inked = picture.at(x, y) != glm::ivec3(0);
        if (!inked)
            continue;
        if (!runs.empty() && runs.back().second == y)
            ++runs.back().second;
        else
            runs.push_back({y, y + 1});
    }
    return runs;
}

class NoticePictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (textRenderer.vao == 0)
            textRenderer.init(1200.0f, 800.0f);
        saved = {notices, shownSpeed, rotationSpeed};
    }

    void TearDown() override
    {
        std::tie(notices, shownSpeed, rotationSpeed) = saved;
        if (HasFailure() && !picture.rgb.empty()) {
            const std::string dir = scratchDirectory("notices");
            saveImage(picture, dir + "/actual.ppm");
            std::cout << "picture saved in " << dir << std::endl;
        }
    }

    // The notices of these posts over black, as the frame draws them.
    Image drawn(const std::vector<const GameNotice*>& posts)
    {
        notices = NoticeQueue{};
        for (const GameNotice* n : posts)
            n->post();
        GamePipelineState state;
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawNotices(true);
        picture = readWindow();
        return picture;
    }

    std::tuple<NoticeQueue, float, float> saved;
    Image picture;
};

TEST_F(NoticePictures, EveryPairStandsInRowsOfItsOwn)
{
    std::vector<std::pair<int, int>> alone;
    for (const GameNotice& n : gameNotices) {
        SCOPED_TRACE(n.name);
        const auto runs = inkedRows(drawn({&n}));
        ASSERT_EQ(runs.size(), 1u) << "one line of text";
        alone.push_back(runs[0]);
    }
    for (std::size_t i = 0; i < std::size(gameNotices); ++i) {
        for (std::size_t j = 0; j < std::size(gameNotices); ++j) {
            if (i == j)
                continue;
            SCOPED_TRACE(std::string(gameNotices[i].name) + " then " + gameNotices[j].name);
            const auto runs = inkedRows(drawn({&gameNotices[i], &gameNotices[j]}));
            ASSERT_EQ(runs.size(), 2u) << "the two notices share rows";
            // The older keeps the rows it has alone.
            EXPECT_TRUE(runs[0] == alone[i] || runs[1] == alone[i]) << "the first notice moved";
        }
    }
}

} // namespace
