#!/usr/bin/env bash
# Builds the reader fuzz target with clang and runs it for a bounded time, seeded with the
# streams the nrbf tests write and the reference serializer's own save files. Usage: run_fuzz.sh SOURCE_DIR BUILD_DIR TEST_NRBF [SECONDS]
set -euo pipefail
src=$(cd "$1" && pwd) build=$(cd "$2" && pwd) tests=$(realpath "$3") seconds=${4:-60}
clangxx=$(command -v clang++ || command -v clang++-14 || true)
if [[ -z "$clangxx" ]]; then
  echo "clang++ not found: skipping the fuzz run"
  exit 77
fi
out=$build/nrbf-fuzz
mkdir -p "$out/corpus" "$out/artifacts"
# The seed streams come from the test program (it writes them into BUILD_DIR/nrbf-corpus).
"$tests" --gtest_filter='NrbfReader.*' >/dev/null
cp -f "$build"/nrbf-corpus/*.nrbf "$out/corpus/" 2>/dev/null || true
# And the save files the reference serializer wrote (the interop peer's golden files).
cp -f "$build"/interop/golden/*.txt "$out/corpus/" 2>/dev/null || true
"$clangxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$src" "$src"/nrbf/*.cpp "$src/tests/nrbf/samples.cpp" "$src/tests/nrbf/fuzz/reader_fuzz.cpp" \
  -o "$out/reader_fuzz"
cd "$out"
./reader_fuzz -max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=256 -timeout=10 -error_exitcode=1 \
  -artifact_prefix="$out/artifacts/" -print_final_stats=1 corpus
