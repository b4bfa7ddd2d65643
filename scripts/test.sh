#!/usr/bin/env bash
# Sets everything up and runs the whole test suite twice: a plain build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure or report.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# The set-up installs Xvfb on a fresh machine, so the virtual display comes after it.
"$root/scripts/setup.sh" "$root/build"
source "$root/scripts/xvfb.sh"
(cd "$root/build" && ctest --output-on-failure --timeout 1800)

"$root/scripts/setup.sh" "$root/build-sanitize" -DVELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd "$root/build-sanitize" && ctest --output-on-failure --timeout 3000)
echo "test: all tests passed, with and without sanitizers"
