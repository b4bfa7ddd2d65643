// The turning speed notice, at the top centre: clear of the player, the guide's arrow at its
// feet, the counts and the frame-rate line.
#include "aids/speed_notice.h"

#include <cstdio>
#include <string>

#include "state/aids.h"
#include "state/app.h"
#include "text/outlined_text.h"
#include "state/screen.h"
#include "text/notices.h"

namespace {

constexpr double noticeSeconds = 2.5;
constexpr float noticeScale = 0.5f;
constexpr float noticeBaseline = 766.0f;
const NoticeStyle noticeStyle{noticeBaseline, noticeScale, glm::vec3(0.95f, 0.95f, 0.95f), NoticeEdge::top, true};
const glm::vec3 stoppedColor(1.0f, 0.86f, 0.2f);

} // namespace

// At speed 0 the hint stands in the notice's place, for as long as the speed stays 0.
void updateSpeedNotice()
{
    if (rotationSpeed == shownSpeed)
        return;
    shownSpeed = rotationSpeed;
    if (rotationSpeed <= 0.0f) {
        dropNotice(speedNoticeName);
        return;
    }
    char text[64];
    std::snprintf(text, sizeof(text), "Turning speed %.2f  (left click faster, right click slower)", rotationSpeed);
    postNotice(speedNoticeName, text, noticeStyle, noticeSeconds);
}

void drawSpeedNotice()
{
    if (rotationSpeed > 0.0f)
        return;
    const std::string text = "Speed 0 - left click to move";
    renderOutlinedText(text, (screenWidth - textWidth(text, noticeScale)) / 2.0f, noticeBaseline, noticeScale,
                       stoppedColor);
}
