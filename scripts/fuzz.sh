#!/usr/bin/env bash
# Builds the project file reader's libFuzzer target with clang (build/fuzz) and
# runs it for a bounded time over a scratch copy of the committed seeds.
# Usage: scripts/fuzz.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

bash scripts/deps.sh clang libclang-rt-dev
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRACKWELL_SANITIZE=ON -DBRACKWELL_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link"
cmake --build build/fuzz --target ChgReaderFuzz

# New inputs go to a scratch corpus; the committed seeds stay as they are.
work=build/fuzz/corpus
mkdir -p "$work" build/fuzz/artifacts
cp -n tests/fuzz/corpus/ChgReaderFuzz/* "$work"/
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
build/fuzz/tests/fuzz/ChgReaderFuzz -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix=build/fuzz/artifacts/ -print_final_stats=1 "$work"
