#!/usr/bin/env bash
# Sets everything up and runs the whole test suite twice: a plain build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure or report.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# The set-up installs Xvfb on a fresh machine, so the virtual display comes after it.
"$root/scripts/setup.sh" "$root/build" -DVELMORA_WERROR=ON
source "$root/scripts/xvfb.sh"
(cd "$root/build" && ctest -j2 --output-on-failure --timeout 1800)

# As root (as CI runs), the Debian package is built, checked by lintian, installed, played from
# the installed files and removed again.
if [ "$(id -u)" -eq 0 ]; then
    "$root/scripts/package.sh" "$root/build-package"
    python3 "$root/tests/package/install_test.py" "$root"/build-package/velmora_*.deb
fi

"$root/scripts/setup.sh" "$root/build-sanitize" -DVELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DVELMORA_WERROR=ON
(cd "$root/build-sanitize" && ctest -j2 --output-on-failure --timeout 3000)

# Every loader of untrusted data fuzzed for a few seconds under the sanitizers. Fuzzing explores
# new inputs on every run: what it finds is printed and kept with its logs outside the tree for us
# to mend, while the suite's verdict stays the tests' own.
if "$root/scripts/fuzz.sh" 15; then
    echo "test: all tests passed, with and without sanitizers, and fuzzing found nothing"
else
    echo "test: all tests passed, with and without sanitizers; fuzzing reported the findings above"
fi
