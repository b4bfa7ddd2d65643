#!/usr/bin/env bash
# Builds the Debian package velmora_<version>_<arch>.deb (in build-package/ by default) and
# checks it with lintian, which must find no error; its other findings are printed.
# Usage: scripts/package.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-package}"
shift || true

# Debian's own compiler and linker flags with every hardening feature on: fortified C library
# calls, stack protector, stack clash and control-flow protection, a position-independent
# executable, relocations made read-only and bound at start-up.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

# The game alone, for /usr, looking for its data in the installed folder only, linked by the
# default linker as Debian's own packages are (the faster one is for the test programs).
VELMORA_TARGET=velmora "$root/scripts/setup.sh" "$build" \
    -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF -DVELMORA_LLD=OFF \
    -DVELMORA_DATA_FROM_SOURCE_TREE=OFF \
    "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" "$@"

rm -f "$build"/velmora_*.deb
(cd "$build" && cpack -G DEB --config CPackConfig.cmake >cpack.log) || { cat "$build/cpack.log"; exit 1; }
deb=$(ls "$build"/velmora_*.deb)
echo "package: built $deb"

lintian --fail-on error --info "$deb" || { echo "package: lintian found errors"; exit 1; }
echo "package: lintian found no error"
