#!/usr/bin/env bash
# Times `tarvelo-pack build` on the 40-question demo exam, a few runs in a row,
# each into a fresh folder. The aim is well under one second per build.
#
#   bench/pack_demo.sh [BUILD_DIR]      (default: build; RUNS=5 sets the count)
set -euo pipefail
cd "$(dirname "$0")/.."

tool="${1:-build}/tools/tarvelo-pack"
runs="${RUNS:-5}"
[ -x "$tool" ] || { echo "tarvelo-pack not found at $tool; build first" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

times=()
for run in $(seq "$runs"); do
    start=$(date +%s%N)
    "$tool" build demo/vragen.txt "$work/exam$run" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
done

sorted=($(printf '%s\n' "${times[@]}" | sort -n))
total=0
for t in "${times[@]}"; do total=$((total + t)); done
echo "tarvelo-pack build, 40-question demo, $runs runs (ms): ${times[*]}"
echo "best ${sorted[0]} ms, median ${sorted[$((runs / 2))]} ms, mean $((total / runs)) ms, worst ${sorted[-1]} ms (aim: < 1000 ms)"
