#!/usr/bin/env bash
# Runs a command on the current X display with a window manager (openbox) beside it, so
# focus, default buttons and dialog stacking behave as they do on a desktop.
set -euo pipefail

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true' EXIT

# The manager is up once it owns the root window's _NET_SUPPORTING_WM_CHECK; a busy machine
# may take a while to start it.
for _ in $(seq 1 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  { echo "openbox did not start on $DISPLAY" >&2; exit 1; }

"$@"
