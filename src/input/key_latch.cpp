// Acting once when a key goes down, however long it is held.
#include "input/key_latch.h"

#include "input/controls.h"

bool pressedOnce(bool& latch, int code, DownReader isDown)
{
    bool act = false;
    // A key held over three reads gives true, false, false: the first read sets the latch, and
    // later reads find it set.
    if (isDown(code) && !latch) {
        latch = true;
        act = true;
    }
    // The key is read again here, apart from the press test. The latch clears only on a read that
    // finds the key up.
    if (!isDown(code))
        latch = false;
    return act;
}

bool pressedOnce(bool& latch, int key) { return pressedOnce(latch, key, keyPressed); }

bool buttonPressedOnce(bool& latch, int button) { return pressedOnce(latch, button, buttonPressed); }

bool firstPressOfRun(bool& latch, int key)
{
    if (keyPressed(key) && !latch) {
        latch = true;
        return true;
    }
    return false;
}
