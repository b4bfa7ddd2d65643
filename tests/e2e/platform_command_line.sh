#!/usr/bin/env bash
# The command line without a display: --help and --version answer and exit 0 on standard output
# alone; an unknown option exits 2 with what was wrong and a hint to --help on standard error.
# Usage: platform_command_line.sh VELMORA_BINARY EXPECTED_VERSION
set -u
game="$1"
version="$2"
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail=0

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY LD_PRELOAD="${VELMORA_PRELOAD:-}" "$game" "$@" >"$out" 2>"$err"
    status=$?
}
problem() {
    echo "velmora $*"
    echo "--- stdout:"; cat "$out"
    echo "--- stderr:"; cat "$err"
    fail=1
}

run --help
[ "$status" -eq 0 ] || problem "--help: exit status $status, expected 0"
grep -qx "Usage: velmora \[--mute\]" "$out" || problem "--help: no usage line"
grep -q "Shader and Persistence" "$out" || problem "--help: does not say where the data is looked for"
grep -q "H in the game" "$out" || problem "--help: does not say where the keys are"
[ ! -s "$err" ] || problem "--help: unexpected standard error"

run --version
[ "$status" -eq 0 ] || problem "--version: exit status $status, expected 0"
[ "$(cat "$out")" = "Velmora $version" ] || problem "--version: expected the one line 'Velmora $version'"
[ ! -s "$err" ] || problem "--version: unexpected standard error"

for wrong in --bogus -x stray-file; do
    run "$wrong"
    [ "$status" -eq 2 ] || problem "$wrong: exit status $status, expected 2"
    grep -qF "'$wrong'" "$err" || problem "$wrong: standard error does not name it"
    grep -qF "velmora --help" "$err" || problem "$wrong: no hint to --help"
    [ ! -s "$out" ] || problem "$wrong: unexpected standard output"
done
exit "$fail"
