#!/usr/bin/env bash
# Writes pictures of the main window and the dialogs for a look by eye after a window
# changes. Not part of the test run: scripts/test.sh takes no pictures.
# Usage: scripts/screenshots.sh [OUTPUT_FOLDER [FILTER]]
#   OUTPUT_FOLDER defaults to build/screenshots; FILTER (a gtest filter such as
#   'Screenshot.ConflictDialog') picks some of the pictures.
# BUILD_DIR chooses the build to use (default build/test, configured as scripts/test.sh does).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$(realpath -m "${1:-build/screenshots}")
filter=${2:-*}
build=${BUILD_DIR:-build/test}

if [ ! -f "$build/CMakeCache.txt" ]; then
  bash scripts/deps.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DBRACKWELL_SANITIZE=ON -DBRACKWELL_BENCH=ON
fi
cmake --build "$build" --target gui_screenshots
program="$root/$build/tests/gui_screenshots"

mkdir -p "$out"
cd "$out"
# GTK and fontconfig keep caches for the process's lifetime; leak checks there are noise.
export ASAN_OPTIONS=detect_leaks=0 NO_AT_BRIDGE=1
# Each picture gets its own X server: no window of an earlier picture is left on the screen.
suite=""
"$program" --gtest_list_tests --gtest_filter="$filter" | while IFS= read -r line; do
  case "$line" in
    [A-Za-z]*.) suite=$line ;;
    "  "*)
      name=${line#  }
      xvfb-run -a -s "-screen 0 1280x1024x24" "$program" --gtest_filter="$suite$name" --gtest_brief=1
      ;;
  esac
done
ls -1 "$out"/*.png
