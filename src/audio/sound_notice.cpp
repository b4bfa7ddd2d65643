// The mute key and its notice, drawn like the turning speed notice so the two read as one family.
#include "audio/sound_notice.h"

#include <GLFW/glfw3.h>

#include "state/app.h"
#include "state/audio.h"
#include "audio/sound_device.h"
#include "input/key_latch.h"
#include "text/outlined_text.h"
#include "state/screen.h"

namespace {

constexpr float noticeSeconds = 2.0f;
constexpr float noticeScale = 0.5f;
constexpr float noticeBaseline = 60.0f;  // one line above the turning speed notice
const glm::vec3 noticeColor(0.95f, 0.95f, 0.95f);

} // namespace

bool handleMuteKey()
{
    bool flipped = false;
    if (pressedOnce(mKeyLatch, GLFW_KEY_M)) {
        setSoundMuted(!soundMuted);
        soundNoticeSeconds = noticeSeconds;
        flipped = true;
    } else if (soundNoticeSeconds > 0.0f) {
        soundNoticeSeconds -= deltaTime;
    }
    return flipped;
}

const char* soundNoticeText()
{
    if (soundDevice == nullptr)
        return "No sound device - the game plays silently";
    return soundMuted ? "Sound off  (M turns it on)" : "Sound on  (M turns it off)";
}

void drawSoundNotice()
{
    if (soundNoticeSeconds <= 0.0f)
        return;
    const char* text = soundNoticeText();
    renderOutlinedText(text, (screenWidth - textWidth(text, noticeScale)) / 2.0f, noticeBaseline, noticeScale,
                       noticeColor);
}
