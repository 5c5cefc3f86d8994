#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
# Our own sources keep the house style (.clang-format); a file that drifts fails the run.
find app bench editor export mapping model netservices platform res tests transfer \
  \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run -Werror
# Line tables are enough for the sanitizers' stack traces and keep the build quick.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DBRACKWELL_SANITIZE=ON -DBRACKWELL_BENCH=ON
cmake --build build/test

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# GUI tests need a display: run the whole suite on one virtual X server with a window
# manager, so focus and default buttons behave as on a desktop.
cd build/test
xvfb-run -a -s "-screen 0 1280x1024x24" bash ../../scripts/with-wm.sh \
  ctest --output-on-failure -j "$(nproc)" --timeout 300
