#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, runs every test, and
# builds the benchmarks (Release, without the tests).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
# Our own sources keep the house style (.clang-format); a file that drifts fails the run.
find app bench editor export mapping model netservices platform res tests transfer \
  \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run -Werror
# Line tables are enough for the sanitizers' stack traces and keep the build quick.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DBRACKWELL_SANITIZE=ON -DBRACKWELL_BENCH=OFF
cmake --build build/test

# Every benchmark is built in its own configuration (the one bench/startup.sh uses) so that
# none stops building unseen; none is timed here. The build runs at the lowest priority beside
# the tests, which leave a core mostly idle while the GUI tests take turns on the display.
bench_log=build/bench-build.log
nice -n 19 bash scripts/bench-build.sh >"$bench_log" 2>&1 &
bench_build=$!

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# GUI tests need a display: run the whole suite on one virtual X server with a window
# manager, so focus and default buttons behave as on a desktop.
tests=0
(cd build/test && xvfb-run -a -s "-screen 0 1280x1024x24" bash ../../scripts/with-wm.sh \
  ctest --output-on-failure -j "$(nproc)" --timeout 300) || tests=$?

bench=0
wait "$bench_build" || bench=$?
if ((bench)); then
  cat "$bench_log"
  echo "The benchmarks did not build (scripts/bench-build.sh, log in $bench_log)." >&2
else
  echo "The benchmarks built (build/bench)."
fi
exit $((tests ? tests : bench))
