#!/bin/sh
# scripts/run without a display: it must fail and say how to get one.
# usage: run_without_display.sh SCRIPTS_RUN
if out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$1" 2>&1); then
  echo "scripts/run went on without a display"
  exit 1
fi
printf '%s\n' "$out"
printf '%s' "$out" | grep -q "xvfb-run -a scripts/run"
