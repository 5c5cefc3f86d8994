#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz): the project file reader, the
# parsers of the gateway's replies and the DCP Identify-response parser. Runs each for
# a bounded time over a scratch copy of its committed seeds.
# Usage: scripts/fuzz.sh [seconds per target]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
targets=(ChgReaderFuzz ReplyParserFuzz DcpResponseFuzz)

bash scripts/deps.sh clang libclang-rt-dev
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRACKWELL_SANITIZE=ON -DBRACKWELL_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link"
cmake --build build/fuzz --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for target in "${targets[@]}"; do
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  work=build/fuzz/corpus/$target
  mkdir -p "$work" build/fuzz/artifacts
  if [ -d "tests/fuzz/corpus/$target" ]; then cp -n "tests/fuzz/corpus/$target"/* "$work"/; fi
  echo "== $target: $seconds s"
  build/fuzz/tests/fuzz/"$target" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build/fuzz/artifacts/"$target"- -print_final_stats=1 "$work"
done
