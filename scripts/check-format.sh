#!/usr/bin/env bash
# Fails when a C++ source differs from what .clang-format makes of it, naming the places.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror 2>/tmp/tekvora-format.$$; then
    grep -o '^[^:]*:[0-9]*' /tmp/tekvora-format.$$ | sort -u -t: -k1,1 >&2
    echo "Nicht formatiert: 'cmake --build build --target format' formatiert alle Quellen." >&2
    rm -f /tmp/tekvora-format.$$
    exit 1
fi
rm -f /tmp/tekvora-format.$$
