#!/usr/bin/env bash
# Runs the paint probe under a private X server and strokes the egg with xdotool, as a person
# with a mouse would: press left of the middle, drag across in small steps, release.
# Passes when the stroke painted the egg. The screenshot goes to $EGG_SHOTS_DIR (or a temp file).
set -euo pipefail
probe="$1"
shot="${EGG_SHOTS_DIR:-$(mktemp -d)}/paint-probe.png"
exec xvfb-run -a -s "-screen 0 1024x1200x24" bash -c '
  set -euo pipefail
  ready="$(mktemp -u)"
  unset SDL_VIDEODRIVER
  "$0" --ready "$ready" --shot "$1" & pid=$!
  for i in $(seq 1 300); do [ -f "$ready" ] && break; sleep 0.1; done
  win="$(xdotool search --sync --name "Egg Studio paint probe" | head -n1)"
  xdotool mousemove --window "$win" 150 470
  xdotool mousedown 1
  for x in $(seq 160 8 390); do
    xdotool mousemove --window "$win" "$x" $((470 + (x - 150) / 12))
    sleep 0.02
  done
  xdotool mouseup 1
  wait "$pid"
' "$probe" "$shot"
