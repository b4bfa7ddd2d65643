#!/usr/bin/env python3
"""Listens to the real game through OpenAL Soft's wave writer.

Usage: sound_through_wave_writer.py VELMORA_BINARY [OUTPUT_DIR]

With ALSOFT_DRIVERS=wave and a configuration file naming an output file, OpenAL writes what the
game plays, in real time, instead of sending it to a sound card. The game is played through its
keyboard: a settings key (its tick marks where the game's clock meets the recording's), a jump,
a slower turn, the planet turned to the first diamond and jumped under, then on to the first
heart and jumped under, night, M and a jump that must stay silent. The recording must rise in
loudness within half a second of the jump and each collect, the heart and the diamond must
differ in dominant frequency, day and night ambience must differ, and the muted jump must be
silent. A second run names a driver that does not exist: the game says in one line that sound is
off, plays on and exits with status 0. On failure the console is printed and the recording and
a screenshot are kept in OUTPUT_DIR.
"""
import os
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import (EXIT_TIMEOUT, START_TIMEOUT, Console, Failure, display, find_window,  # noqa: E402
                         save_screenshot, start_game, xdotool)
from recorded_sound import Recording, loudest_in_tail, tone_in_tail  # noqa: E402

RISE_DB = 6.0          # an event stands this far over the floor of the stretch before it
EVENT_WINDOW = 0.5     # seconds after the event in which its sound must be heard
MUTED_DB = -80.0       # dBFS under which the muted game counts as silent
MUTE_TIMEOUT = 30      # seconds for M to reach the recording on the slowest frames
# The first diamond lies 12.5 degrees and the first heart 20 degrees of forward turn away from
# the player (the scene's placement and the player's 10 degree lean). Jumping all the while, the
# test swings the planet forward and back over both until the recording holds both items' notes:
# a swing's length is time at a known speed, whatever the frame rate; a jump meets an item only
# when it is high at the moment it passes, so a few swings may be needed.
SLOW_SPEED = 0.25
SWING_SECONDS = 2.4    # 0.6 radians at a quarter radian a second: from the start past the heart
SWINGS = 20            # 48 s at most; on a machine this busy a swing meets an item one time in three
HEARD = 0.004          # amplitude of an item's note that counts as heard (about -48 dBFS)
# A note of each item that the other, the jump and the ambience do not hold.
NOTES = {"heart": 659.26, "diamond": 1479.98}
JUMP_SECONDS = 2.0     # a whole jump and its landing
POLL = 0.1             # seconds between looks at the recording while a key is held


class Session:
    """The game under the wave writer, its console, and the wall-clock time of what was done."""

    def __init__(self, binary, workdir):
        self.recording_path = os.path.join(workdir, "played.wav")
        config = os.path.join(workdir, "alsoft.conf")
        with open(config, "w") as f:
            f.write("[wave]\nfile=%s\n" % self.recording_path)
        self.process = start_game(binary, extra_env={"ALSOFT_DRIVERS": "wave", "ALSOFT_CONF": config,
                                                     "VELMORA_STATE_REPORT": "1"})
        self.console = Console(self.process)
        self.window = find_window(self.process)
        self.marks = {}

    def press(self, key, mark=None):
        xdotool("key", "--window", self.window, key)
        if mark:
            self.marks[mark] = time.monotonic()

    def listen(self):
        """Marks every item whose note the last stretch of the recording holds."""
        for item, note in NOTES.items():
            if item not in self.marks and tone_in_tail(self.recording_path, note) > HEARD:
                self.marks[item] = time.monotonic()

    def right_click(self):
        xdotool("click", "--window", self.window, "3")

    def collect(self):
        """Swings forward and back over both items, jumping all the while, until both are heard."""
        xdotool("keydown", "--window", self.window, "space")
        try:
            for swing in range(SWINGS):
                key = "w" if swing % 2 == 0 else "s"
                # Space again: a window that lost the focus for a moment forgets held keys.
                xdotool("keydown", "--window", self.window, "space", key)
                end = time.monotonic() + SWING_SECONDS
                while time.monotonic() < end and not all(item in self.marks for item in NOTES):
                    time.sleep(POLL)
                    self.listen()
                xdotool("keyup", "--window", self.window, key)
                if all(item in self.marks for item in NOTES):
                    return
        finally:
            xdotool("keyup", "--window", self.window, "space")
        raise Failure("not heard after %d swings over both items: %s"
                      % (SWINGS, ", ".join(item for item in NOTES if item not in self.marks)))


def play(session):
    # The first answer shows the frame loop; the frame that prints it plays the tick, which
    # ties the recording's time to the wall clock.
    session.press("F4")
    session.console.expect("Texture sampling bilinear", START_TIMEOUT)
    time.sleep(2.0)
    session.press("F4")
    session.console.expect("Texture sampling neighbor")
    session.marks["sync"] = time.monotonic()
    time.sleep(2.0)  # day ambience alone
    session.marks["day"] = time.monotonic()
    time.sleep(2.0)

    session.press("space", "jump")
    time.sleep(JUMP_SECONDS)
    session.right_click()  # slower turning: finer steps on a slow renderer
    time.sleep(1.0)
    session.collect()
    time.sleep(JUMP_SECONDS)

    session.press("n", "night")
    session.console.expect("Nightmode on")
    time.sleep(4.0)  # the cross-fade, then night ambience alone
    # M silences the game: the recording falls silent, and a jump after it stays silent.
    session.press("m", "mute")
    deadline = time.monotonic() + MUTE_TIMEOUT
    while loudest_in_tail(session.recording_path, 0.3) > MUTED_DB:
        if time.monotonic() > deadline:
            raise Failure("the recording is not silent %d s after M" % MUTE_TIMEOUT)
        time.sleep(POLL)
    session.press("space", "muted jump")
    time.sleep(JUMP_SECONDS + 1.0)
    muted = loudest_in_tail(session.recording_path, JUMP_SECONDS + 1.0)
    print("after M, with a jump: loudest %.1f dBFS" % muted)
    if muted > MUTED_DB:
        raise Failure("the jump after M is heard at %.1f dBFS" % muted)
    session.press("Escape")


def check_exit(session):
    status = session.process.wait(timeout=EXIT_TIMEOUT)
    session.console.finish()
    if status != 0:
        raise Failure("exit status %d after Esc" % status)
    session.console.check_errors()
    state = session.console.out[-1] if session.console.out else ""
    alive = {k: int(v) for k, v in re.findall(r"(heartsAlive|diamondsAlive)=(\d+)", state)}
    if alive.get("heartsAlive", 10) > 9 or alive.get("diamondsAlive", 10) > 9:
        raise Failure("the game counts no heart or no diamond collected: %s" % state)


def check_recording(session):
    recording = Recording(session.recording_path)  # a file the writer finished at exit
    # The recording's own events in order: the first jump (a low glide) and the tick just
    # before it, the second F4, played in the frame that printed its line, which ties the
    # recording's time to the wall clock.
    events = []
    onset = recording.onset_after(0.1, floor_seconds=0.1)
    while onset is not None:
        events.append((onset, recording.dominant_frequency(onset, 0.04)))
        onset = recording.onset_after(onset + 0.2)
    # The ambience starting from silence is no event: look from the first tick on.
    first_tick = next((t for t, f in events if 1500 < f < 2500), None)
    jumps = [t for t, f in events if 250 < f < 700 and first_tick is not None and t > first_tick]
    if not jumps:
        raise Failure("no tick and jump in the recording; its events: %s" % events)
    ticks = [t for t, f in events if 1500 < f < 2500 and t < jumps[0]]
    offset = ticks[-1] - session.marks["sync"]

    def at(mark):
        return session.marks[mark] + offset

    jump = jumps[0]
    before, after = recording.typical(jump - 1.0, jump - 0.1), recording.loudest(jump, jump + EVENT_WINDOW)
    print("jump     floor %6.1f dBFS, loudest within %.1f s %6.1f dBFS, heard %.2f s after the key"
          % (before, EVENT_WINDOW, after, jump - at("jump")))
    if abs(jump - at("jump")) > EVENT_WINDOW:
        raise Failure("the jump is heard %.2f s from its key" % (jump - at("jump")))
    if after - before < RISE_DB:
        raise Failure("the jump raises the recording by %.1f dB, not %.0f" % (after - before, RISE_DB))

    # Each collect is found in the recording by its note; the loudness must rise there.
    notes = {}
    for item, note in NOTES.items():
        t = recording.note_onset(note, HEARD, at(item) - 30.0, at(item) + 5.0)
        if t is None:
            raise Failure("the %s's note is not in the recording" % item)
        before = recording.typical(t - 2.0, t - 0.3)
        after = recording.loudest(t - 0.05, t + EVENT_WINDOW)
        notes[item] = (t, recording.dominant_frequency(t, 0.3, high=3000.0))
        print("%-8s floor %6.1f dBFS, loudest within %.1f s %6.1f dBFS, dominant %.0f Hz"
              % (item, before, EVENT_WINDOW, after, notes[item][1]))
        if after - before < RISE_DB:
            raise Failure("%s: the collect raises the recording by %.1f dB, not %.0f" % (item, after - before, RISE_DB))
    heart, diamond = notes["heart"][1], notes["diamond"][1]
    if abs(notes["heart"][0] - notes["diamond"][0]) > 0.3 and max(heart, diamond) < 1.2 * min(heart, diamond):
        raise Failure("heart (%.0f Hz) and diamond (%.0f Hz) sound alike" % (heart, diamond))

    day = recording.dominant_frequency(ticks[-1] + 0.5, 1.5, high=1000.0)
    night = recording.dominant_frequency(at("mute") - 1.6, 1.5, high=1000.0)
    print("ambience: day %.0f Hz, night %.0f Hz" % (day, night))
    if max(day, night) < 1.2 * min(day, night):
        raise Failure("day (%.0f Hz) and night (%.0f Hz) ambience sound alike" % (day, night))


def check_unknown_driver(binary):
    process = start_game(binary, extra_env={"ALSOFT_DRIVERS": "nosuchdriver"})
    console = Console(process)
    try:
        window = find_window(process)
        console.expect("Sound is off: no audio driver among ALSOFT_DRIVERS=nosuchdriver", START_TIMEOUT)
        xdotool("key", "--window", window, "m")
        xdotool("key", "--window", window, "n")
        console.expect("Nightmode on")
        xdotool("key", "--window", window, "Escape")
        status = process.wait(timeout=EXIT_TIMEOUT)
        console.finish()
        if status != 0:
            raise Failure("exit status %d without a sound driver" % status)
        console.expect_nothing_more()
    except Failure:
        console.dump()
        raise
    finally:
        if process.poll() is None:
            process.kill()


def main():
    binary = sys.argv[1]
    output_dir = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else ".")
    with display(), tempfile.TemporaryDirectory() as workdir:
        session = Session(binary, workdir)
        try:
            play(session)
            check_exit(session)
            check_recording(session)
        except Failure as failure:
            print("FAIL: %s" % failure)
            sync = session.marks.get("sync", 0.0)
            print("marks, seconds after the first tick: " +
                  ", ".join("%s %.2f" % (k, v - sync) for k, v in sorted(session.marks.items(), key=lambda kv: kv[1])))
            session.console.dump()
            save_screenshot(output_dir, "sound-failure")
            if os.path.exists(session.recording_path):
                kept = os.path.join(output_dir, "sound-failure.wav")
                shutil.copyfile(session.recording_path, kept)
                print("recording kept: " + kept)
            return 1
        finally:
            if session.process.poll() is None:
                session.process.kill()
        try:
            check_unknown_driver(binary)
        except Failure as failure:
            print("FAIL: %s" % failure)
            return 1
    print("sound through the wave writer: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
