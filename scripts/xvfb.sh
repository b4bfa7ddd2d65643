#!/usr/bin/env bash
# Sourced by the run and test scripts: start a virtual display when there is none.
# Sets DISPLAY and XVFB_PID (empty when a display was already there).
XVFB_PID=""
if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        XVFB_PID=$!
        export DISPLAY=":$n"
        for _ in $(seq 1 50); do
            xdpyinfo >/dev/null 2>&1 && break
            sleep 0.1
        done
        if ! xdpyinfo >/dev/null 2>&1; then
            echo "xvfb: the virtual display $DISPLAY did not start" >&2
            exit 1
        fi
        break
    done
    trap '[ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null' EXIT
fi
