#!/usr/bin/env bash
# Runs the whole suite with CTest. Render tests need a display: start Xvfb when there is none.
set -euo pipefail
BUILD_DIR=${1:-build/default}
XVFB_PID=""
cleanup() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X${n}-lock" ]; then
      Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
      XVFB_PID=$!
      export DISPLAY=":$n"
      sleep 1
      break
    fi
  done
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" --timeout 600
