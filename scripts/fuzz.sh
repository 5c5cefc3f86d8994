#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz): the project file reader, the work
# on an opened project (save, tree and pages, mapping, frames), the parsers of the
# gateway's replies, the DCP Identify-response parser and the readers of typed and
# profile texts. Runs each for a bounded time over a scratch copy of its committed seeds,
# then sums up executions and coverage.
# Usage: scripts/fuzz.sh [seconds per target]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
# Inputs up to twice the largest project the editor allows (33 KB; a test keeps this true).
max_len=65536

bash scripts/deps.sh clang libclang-rt-dev
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRACKWELL_SANITIZE=ON -DBRACKWELL_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link"
# "<target> <seed folder>" per line, written by tests/fuzz/CMakeLists.txt.
mapfile -t lines < build/fuzz/fuzz-targets.txt
targets=()
for line in "${lines[@]}"; do targets+=("${line%% *}"); done
cmake --build build/fuzz -j4 --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p build/fuzz/artifacts build/fuzz/logs
summary=()
for line in "${lines[@]}"; do
  target="${line%% *}"
  seeds="${line#* }"
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  work=build/fuzz/corpus/$target
  mkdir -p "$work"
  if [ -d "$seeds" ]; then cp -n "$seeds"/* "$work"/; fi
  log=build/fuzz/logs/$target.log
  echo "== $target: $seconds s"
  set +e
  build/fuzz/tests/fuzz/"$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix=build/fuzz/artifacts/"$target"- -print_final_stats=1 "$work" \
    2>&1 | tee "$log" | grep -E '^(#[0-9]+[[:space:]]+(INITED|DONE)|stat::|==[0-9]+==|SUMMARY)'
  status="${PIPESTATUS[0]}"
  set -e
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+[[:space:]].*cov: ' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  result=ok
  [ "$status" -eq 0 ] || result="FAILED ($status), see $log"
  summary+=("$(printf '%-20s %12s %8s %8s  %s' "$target" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$result")")
done

echo
printf '%-20s %12s %8s %8s  %s\n' target executions cov ft result
printf '%s\n' "${summary[@]}"
for entry in "${summary[@]}"; do
  case "$entry" in *FAILED*) exit 1 ;; esac
done
