#!/usr/bin/env bash
# What a window left open costs: the game's CPU (user + system, from /proc/PID/stat) over SECONDS
# in the game scene, first with the window focused, then with the focus moved to the root
# window (xdotool; without a window manager that is how a window loses it). In percent of one
# core. Under xvfb-run when no display is set.
#   bench/sdl/window_cpu.sh [PROGRAM [SECONDS]]     (default build/play/app/brindlewick, 10)
set -euo pipefail
program=${1:-build/play/app/brindlewick}
seconds=${2:-10}
command -v xdotool >/dev/null || { echo "xdotool is needed (apt-get install xdotool)" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a "$0" "$program" "$seconds"
fi
data=$(mktemp -d)
"$program" --data-dir "$data" --scene GameScene 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$data"' EXIT
sleep 4  # past the start
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
measure() {
  local a b
  a=$(ticks); sleep "$seconds"; b=$(ticks)
  awk -v t=$((b - a)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.0f", t * 100 / hz / s }'
}
window=$(xdotool search --sync --pid "$pid" | head -1)
xdotool windowfocus --sync "$window"
echo "focused: $(measure) % of a core"
xdotool windowfocus "$(xwininfo -root | awk '/Window id/ { print $4 }')"
sleep 1
echo "unfocused: $(measure) % of a core"
