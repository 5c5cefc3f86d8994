#!/usr/bin/env bash
# Configures the benchmarks' build (build/bench: Release, without the tests) and builds the
# targets given, or everything in it (every benchmark) when none is given.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRACKWELL_TESTS=OFF -DBRACKWELL_BENCH=ON
if (($#)); then
  cmake --build build/bench --target "$@"
else
  cmake --build build/bench
fi
