#!/usr/bin/env bash
# The manual page formats without a single warning from man or groff, as lintian reads it.
# Usage: check_manual.sh PAGE
set -euo pipefail
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "$warnings"
    exit 1
fi
# Every section a player looks for is there.
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS ENVIRONMENT FILES; do
    grep -q "^\.SH $section\$" "$1" || { echo "no $section section in $1"; exit 1; }
done
echo "manual page: no warnings"
