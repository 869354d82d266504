#!/usr/bin/env bash
# Save codec speed against the reference serializer, per record.
# Runs the mono peer's `bench N` (median ns per serialize / deserialize) and, when given, a C++
# Google Benchmark binary whose benchmarks are named PREFIX/RECORD (BM_SaveWrite/GameStateModel,
# BM_SaveRead/GameStateModel, ...), then prints both and the speed-up (reference ns / C++ ns;
# above 1 means the C++ codec is faster). Without the C++ binary, or when it has no matching
# benchmark, only the reference figures are printed.
set -euo pipefail

usage() {
  cat >&2 <<'EOF'
usage: save_codec_vs_reference.sh [--peer PEER.exe] [--mono MONO] [-n N]
                                  [--bench CPP_BENCH_BINARY] [--filter REGEX]
                                  [--write-prefix NAME] [--read-prefix NAME]
  --peer          the reference peer (default: $BW_INTEROP_PEER, else build/test/interop/peer.exe)
  --mono          mono runtime (default: mono on PATH)
  -n              operations per timed run in the peer (default 2000)
  --bench         C++ benchmark binary (optional)
  --filter        --benchmark_filter for it (default 'BM_Save(Write|Read)/')
  --write-prefix  benchmark name before /RECORD for writes (default BM_SaveWrite)
  --read-prefix   the same for reads (default BM_SaveRead)
EOF
  exit 2
}

root=$(cd "$(dirname "$0")/../.." && pwd)
peer=${BW_INTEROP_PEER:-$root/build/test/interop/peer.exe}
mono=mono
n=2000
cpp=""
filter='BM_Save(Write|Read)/'
wprefix=BM_SaveWrite
rprefix=BM_SaveRead
while [ $# -gt 0 ]; do
  case "$1" in
    --peer) peer=${2:?}; shift 2 ;;
    --mono) mono=${2:?}; shift 2 ;;
    -n) n=${2:?}; shift 2 ;;
    --bench) cpp=${2:?}; shift 2 ;;
    --filter) filter=${2:?}; shift 2 ;;
    --write-prefix) wprefix=${2:?}; shift 2 ;;
    --read-prefix) rprefix=${2:?}; shift 2 ;;
    -h|--help) usage ;;
    *) echo "unknown argument: $1" >&2; usage ;;
  esac
done

command -v "$mono" >/dev/null || { echo "mono not found: $mono" >&2; exit 1; }
[ -f "$peer" ] || { echo "reference peer not found: $peer (build target bw_interop_peer)" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Lines: RECORD write_ns read_ns
"$mono" "$peer" bench "$n" > "$tmp/ref"

# Lines: write|read RECORD ns  (median aggregate preferred when the binary ran repetitions)
: > "$tmp/cpp"
if [ -n "$cpp" ]; then
  if [ ! -x "$cpp" ]; then
    echo "note: C++ benchmark binary not found: $cpp; reference figures only" >&2
  elif ! "$cpp" --benchmark_filter="$filter" --benchmark_format=csv > "$tmp/csv" 2> "$tmp/csv.err"; then
    echo "note: C++ benchmark binary failed; reference figures only" >&2
    sed 's/^/  /' "$tmp/csv.err" >&2
  else
    awk -F, -v w="$wprefix" -v r="$rprefix" '
      function ns(t, unit) { return unit == "s" ? t * 1e9 : unit == "ms" ? t * 1e6 : unit == "us" ? t * 1e3 : t }
      $1 ~ /^"/ {
        name = $1; gsub(/"/, "", name)
        agg = ""
        if (match(name, /_(mean|median|stddev|cv)$/)) { agg = substr(name, RSTART + 1); name = substr(name, 1, RSTART - 1) }
        if (agg != "" && agg != "median") next
        split(name, part, "/")
        if (part[1] == w) kind = "write"; else if (part[1] == r) kind = "read"; else next
        if (part[2] == "") next
        key = kind " " part[2]
        if (agg == "median" || !(key in have)) { have[key] = 1; val[key] = ns($3, $5) }
      }
      END { for (k in val) printf "%s %.1f\n", k, val[k] }' "$tmp/csv" > "$tmp/cpp"
    [ -s "$tmp/cpp" ] || echo "note: no benchmark named $wprefix/RECORD or $rprefix/RECORD matched; reference figures only" >&2
  fi
fi

awk -v cppfile="$tmp/cpp" '
  BEGIN { while ((getline line < cppfile) > 0) { split(line, f, " "); cpp[f[1] " " f[2]] = f[3] } }
  function cell(v) { return v == "" ? "-" : v }
  function ratio(a, b) { return (b == "" || b + 0 == 0) ? "-" : sprintf("%.2f", a / b) }
  BEGIN { printf "%-22s %14s %14s %14s %14s %9s %9s\n", "record", "ref_write_ns", "cpp_write_ns", "ref_read_ns", "cpp_read_ns", "write_x", "read_x" }
  {
    cw = cpp["write " $1]; cr = cpp["read " $1]
    printf "%-22s %14s %14s %14s %14s %9s %9s\n", $1, $2, cell(cw), $3, cell(cr), ratio($2, cw), ratio($3, cr)
  }' "$tmp/ref"
