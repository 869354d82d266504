#!/usr/bin/env bash
# The window program's start to its first frame on screen, counted from before its exec (so
# loading the program and its libraries counts too): RUNS starts on a new data folder (a
# first start) and RUNS more on that same folder (a later start), each figure in ms and the
# medians. Under xvfb-run when no display is set.
#   bench/sdl/start_time.sh [PROGRAM [RUNS]]     (default build/play/app/brindlewick, 10)
set -euo pipefail
program=${1:-build/play/app/brindlewick}
runs=${2:-10}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$0" "$program" "$runs"
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# One start: the program prints the wall clock at its first frame; the difference is ours.
one_start() {
  local data=$1 before line shown
  before=$(date +%s.%N)
  line=$("$program" --data-dir "$data" --startup-time 2>&1 >/dev/null | grep 'first frame shown') || {
    echo "no first frame from $program" >&2
    exit 1
  }
  shown=$(sed -E 's/.*wall clock ([0-9.]+).*/\1/' <<<"$line")
  awk -v a="$before" -v b="$shown" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

for kind in first later; do
  figures=()
  for _ in $(seq "$runs"); do
    if [ "$kind" = first ]; then
      rm -rf "$folder/data"
    fi
    figures+=("$(one_start "$folder/data")")
    [ "$kind" = first ] && rm -rf "$folder/data"
  done
  [ "$kind" = first ] && one_start "$folder/data" >/dev/null  # the folder a later start finds
  printf '%s start: %s ms; median %s ms\n' "$kind" "${figures[*]}" "$(printf '%s\n' "${figures[@]}" | median)"
done
