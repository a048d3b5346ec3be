#!/usr/bin/env bash
# Runs the click probe under a private X server and clicks its button with xdotool, as a person
# with a mouse would. Passes when the probe saw the click.
set -euo pipefail
probe="$1"
exec xvfb-run -a -s "-screen 0 1024x1200x24" bash -c '
  set -euo pipefail
  ready="$(mktemp -u)"
  unset SDL_VIDEODRIVER
  "$0" --ready "$ready" & pid=$!
  for i in $(seq 1 300); do [ -f "$ready" ] && break; sleep 0.1; done
  win="$(xdotool search --sync --name "Egg Studio click probe" | head -n1)"
  # A click beside the button first must not count; then one in its middle.
  xdotool mousemove --window "$win" 20 20 click 1
  sleep 0.3
  xdotool mousemove --window "$win" 270 480 click 1
  wait "$pid"
' "$probe"
