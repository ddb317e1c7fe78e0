#!/usr/bin/env bash
# Builds Tekvora with the address and undefined-behaviour sanitizers into build-sanitize/ (or
# $TEKVORA_SANITIZE_BUILD_DIR) and runs every test there; any sanitizer report fails its test.
# Debug code with line tables only (-g1): reports still name file and line, and the build costs no
# more than the plain one.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${TEKVORA_SANITIZE_BUILD_DIR:-build-sanitize}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTEKVORA_SANITIZE=ON \
    -DTEKVORA_BENCHMARKS=OFF >/dev/null
cmake --build "$build"
cd "$build"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --output-on-failure --timeout 600 -j2
