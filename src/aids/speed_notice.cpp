// The turning speed notice, at the top centre: clear of the player, the guide's arrow at its
// feet, the counts and the frame-rate line.
#include "aids/speed_notice.h"

#include <cstdio>
#include <string>

#include "state/aids.h"
#include "state/app.h"
#include "text/outlined_text.h"
#include "state/screen.h"

namespace {

constexpr float noticeSeconds = 2.5f;
constexpr float noticeScale = 0.5f;
constexpr float noticeBaseline = 766.0f;
const glm::vec3 noticeColor(0.95f, 0.95f, 0.95f);
const glm::vec3 stoppedColor(1.0f, 0.86f, 0.2f);

void drawCentred(const std::string& text, const glm::vec3& color)
{
    renderOutlinedText(text, (screenWidth - textWidth(text, noticeScale)) / 2.0f, noticeBaseline, noticeScale, color);
}

} // namespace

void updateSpeedNotice()
{
    if (rotationSpeed != shownSpeed) {
        shownSpeed = rotationSpeed;
        speedNoticeSeconds = noticeSeconds;
    } else if (speedNoticeSeconds > 0.0f) {
        speedNoticeSeconds -= deltaTime;
    }
}

void drawSpeedNotice()
{
    if (rotationSpeed <= 0.0f) {
        drawCentred("Speed 0 - left click to move", stoppedColor);
        return;
    }
    if (speedNoticeSeconds <= 0.0f)
        return;
    char text[64];
    std::snprintf(text, sizeof(text), "Turning speed %.2f  (left click faster, right click slower)", rotationSpeed);
    drawCentred(text, noticeColor);
}
