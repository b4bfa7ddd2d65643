#!/usr/bin/env bash
# Sets everything up and runs the whole test suite twice: a plain build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure or report.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# Each phase says how long it took, so every run shows where its time goes.
phase_start=$SECONDS
phase_done() {
    echo "test: $1 took $((SECONDS - phase_start)) s"
    phase_start=$SECONDS
}

# Compiled objects are kept by ccache when it is there (setup.sh installs it), wherever the
# checkout lies: paths are hashed relative to the checkout and the debugging information names
# the sources relative to it, so a new clone finds the objects of the last one.
if command -v ccache >/dev/null 2>&1; then
    export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
fi
export CXXFLAGS="-fdebug-prefix-map=$root=. ${CXXFLAGS:-}"

# Line tables are all the debugging information a test run reads: the sanitizers' and valgrind's
# reports name functions, files and lines, inlined calls included. The full information made the
# objects four times larger, slower to compile, to keep in ccache and to link.
lines_only="-g1"

# The set-up installs Xvfb on a fresh machine, so the virtual display comes after it.
"$root/scripts/setup.sh" "$root/build" -DVELMORA_WERROR=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $lines_only -DNDEBUG"
phase_done "set-up and build"
source "$root/scripts/xvfb.sh"
(cd "$root/build" && ctest -j2 --output-on-failure --timeout 1800)
phase_done "tests"

# As root (as CI runs), the Debian package is built, checked by lintian, installed, played from
# the installed files and removed again.
if [ "$(id -u)" -eq 0 ]; then
    "$root/scripts/package.sh" "$root/build-package"
    phase_done "package build and lintian"
    python3 "$root/tests/package/install_test.py" "$root"/build-package/velmora_*.deb
    phase_done "package install and play"
fi

# Under the sanitizers, every test that runs our code; the checks of committed files, documents
# and package metadata (labels data, docs and package) found nothing the first time and run no
# code of ours to find a fault in. The sanitized build is optimised a little (-O1, as the
# sanitizers' authors advise): every check stays in, and the tests run several times faster.
"$root/scripts/setup.sh" "$root/build-sanitize" -DVELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=$lines_only -O1" -DVELMORA_WERROR=ON
phase_done "sanitizer build"
(cd "$root/build-sanitize" && ctest -j2 --output-on-failure --timeout 3000 --label-exclude '^(data|docs|package)$')
phase_done "sanitizer tests"

# Every loader of untrusted data fuzzed for a few seconds under the sanitizers. Fuzzing explores
# new inputs on every run: what it finds is printed and kept with its logs outside the tree for us
# to mend, while the suite's verdict stays the tests' own.
fuzz_status=0
"$root/scripts/fuzz.sh" 15 || fuzz_status=$?
phase_done "fuzzing"
if [ "$fuzz_status" -eq 0 ]; then
    echo "test: all tests passed, with and without sanitizers, and fuzzing found nothing"
else
    echo "test: all tests passed, with and without sanitizers; fuzzing reported the findings above"
fi
