// The mute key and its notice, drawn like the turning speed notice so the two read as one family.
#include "audio/sound_notice.h"

#include <GLFW/glfw3.h>

#include "state/app.h"
#include "state/audio.h"
#include "audio/sound_device.h"
#include "input/key_latch.h"
#include "text/notices.h"

namespace {

constexpr double noticeSeconds = 2.0;
// At the bottom centre, in the size and colour of the turning speed notice at the top.
const NoticeStyle noticeStyle{60.0f, 0.5f, glm::vec3(0.95f, 0.95f, 0.95f), NoticeEdge::bottom, false};

} // namespace

bool handleMuteKey()
{
    if (!pressedOnce(mKeyLatch, GLFW_KEY_M))
        return false;
    setSoundMuted(!soundMuted);
    showSoundNotice();
    return true;
}

void showSoundNotice() { postNotice(soundNoticeName, soundNoticeText(), noticeStyle, noticeSeconds); }

const char* soundNoticeText()
{
    if (soundDevice == nullptr)
        return "No sound device - the game plays silently";
    return soundMuted ? "Sound off  (M turns it on)" : "Sound on  (M turns it off)";
}
