#!/usr/bin/env bash
# Fails when a C++ source differs from what .clang-format makes of it, naming the places.
# The layout is that of clang-format 14 (Debian 12): other versions break lines differently, so they are refused.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$formatter" ] || ! "$formatter" --version | grep -q 'version 14\.'; then
    echo "clang-format 14 fehlt (Debian 12: apt-get install clang-format-14)." >&2
    exit 1
fi
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 "$formatter" --dry-run --Werror 2>/tmp/tekvora-format.$$; then
    grep -o '^[^:]*:[0-9]*' /tmp/tekvora-format.$$ | sort -u -t: -k1,1 >&2
    echo "Nicht formatiert: 'cmake --build build --target format' formatiert alle Quellen." >&2
    rm -f /tmp/tekvora-format.$$
    exit 1
fi
rm -f /tmp/tekvora-format.$$
