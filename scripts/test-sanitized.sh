#!/usr/bin/env bash
# Builds Tekvora with the address and undefined-behaviour sanitizers into build-sanitize/ (or
# $TEKVORA_SANITIZE_BUILD_DIR) and runs every test there; any undefined behaviour fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${TEKVORA_SANITIZE_BUILD_DIR:-build-sanitize}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTEKVORA_SANITIZE=ON -DTEKVORA_BENCHMARKS=OFF >/dev/null
cmake --build "$build"
cd "$build"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --output-on-failure --timeout 600 -j2
