#!/usr/bin/env bash
# Fuzzes every loader of untrusted data for a bounded time: image decoding, the model check with
# the importer, sound decoding, and the font with its glyph atlas. The targets are built with
# clang's libFuzzer and the address and undefined-behaviour sanitizers, seeded from the crafted
# corpora and the shipped data. What the runs find, and the corpora they grow, are written to a
# folder outside the source tree ($VELMORA_FUZZ_OUT, by default a new temporary folder); any
# finding fails the run, with the file that shows it.
# Usage: scripts/fuzz.sh [seconds per target, default 20]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
build="$root/build-fuzz"
out="${VELMORA_FUZZ_OUT:-$(mktemp -d "${TMPDIR:-/tmp}/velmora-fuzz.XXXXXX")}"
mkdir -p "$out"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DVELMORA_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
targets=(image model sound glyphs)
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/velmora_fuzz_}"

# Seeds: the crafted corpora the tests wrote (written again here when there are none) and the
# game's own files.
corpora="$root/build/tests"
if [ ! -f "$corpora/model-corpus/cases.tsv" ]; then
    corpora="$out/crafted"
    python3 "$root/tools/make_image_corpus.py" "$corpora/image-corpus" >/dev/null
    python3 "$root/tools/make_sound_corpus.py" "$corpora/sound-corpus" >/dev/null
    python3 "$root/tools/make_model_corpus.py" "$corpora/model-corpus" "$root" >/dev/null
fi
seed() {  # seed TARGET FILE...: regular files only, small enough to be worth mutating, by content
    local target="$1" file
    shift
    mkdir -p "$out/$target/seeds"
    for file in "$@"; do
        if [ -f "$file" ] && [ ! -p "$file" ] && [ "$(stat -L -c %s "$file")" -lt 1048576 ]; then
            cp "$file" "$out/$target/seeds/$(sha1sum <"$file" | cut -c1-16)"
        fi
    done
}
seed image "$corpora"/image-corpus/* "$root"/Persistence/Textures/*
seed model "$root"/Persistence/Objects/*.obj "$root"/Persistence/Objects/cube.txt \
    "$corpora"/model-corpus/*/Persistence/Objects/*.obj "$corpora"/model-corpus/*/Persistence/Objects/cube.txt
seed sound "$corpora"/sound-corpus/* "$root"/Persistence/Sounds/*
seed glyphs "$root"/Persistence/Fonts/arial.ttf "$corpora"/model-corpus/font-*/Persistence/Fonts/arial.ttf
# A font is mutated whole (the shipped one is about 400 KB); the other inputs stay small.
declare -A longest=([image]=65536 [model]=65536 [sound]=65536 [glyphs]=1048576)

# The importer loses the meshes of a file it gives up on (tests/fuzz/assimp-leaks.supp): that
# leak alone is left out of the model target's verdict, found by the allocation's full stack.
declare -A sanitizers=([model]="suppressions=$root/tests/fuzz/assimp-leaks.supp")
declare -A unwinding=([model]="fast_unwind_on_malloc=0")

fuzz_target() {  # fuzz_target TARGET: one target for the whole time; its status goes in its folder
    local target="$1" status=0
    mkdir -p "$out/$target/grown" "$out/$target/findings"
    LSAN_OPTIONS="${LSAN_OPTIONS:-}${sanitizers[$target]:+:${sanitizers[$target]}}" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}${unwinding[$target]:+:${unwinding[$target]}}" \
    "$build/tests/fuzz/velmora_fuzz_$target" "$out/$target/grown" "$out/$target/seeds" \
        -max_total_time="$seconds" -max_len="${longest[$target]}" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$out/$target/findings/" -print_final_stats=1 >"$out/$target/log" 2>&1 || status=$?
    echo "$status" >"$out/$target/status"
}

# The targets side by side, one a core: each still fuzzes for its whole time, on a core of its own.
cores="$(nproc)"
running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$cores" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    fuzz_target "$target" &
    running=$((running + 1))
done
wait

failed=0
for target in "${targets[@]}"; do
    log="$out/$target/log"
    status="$(cat "$out/$target/status" 2>/dev/null || echo "no status")"
    stats="$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 |
             sed -E 's/^#([0-9]+).*cov: ([0-9]+) ft: ([0-9]+).*/\1 runs, coverage \2 edges, \3 features/' || true)"
    findings=$(find "$out/$target/findings" -type f | wc -l)
    if [ "$status" != 0 ] || [ "$findings" -ne 0 ]; then
        failed=1
        echo "fuzz: $target: FINDING after ${seconds} s (status $status), in $out/$target/findings:"
        find "$out/$target/findings" -type f
        grep -E -A30 'ERROR: |runtime error|deadly signal|Timeout|out-of-memory' "$log" | head -60
    else
        echo "fuzz: $target: ${seconds} s, ${stats:-no statistics}, no finding"
    fi
done
echo "fuzz: logs, grown corpora and findings in $out"
exit "$failed"
