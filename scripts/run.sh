#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRACKWELL_TESTS=OFF
cmake --build build/release --target brackwell

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. The program is built at build/release/bin/brackwell."
  echo "Run it on a desktop, or under a virtual display: xvfb-run -a build/release/bin/brackwell"
  exit 1
fi
exec build/release/bin/brackwell "$@"
