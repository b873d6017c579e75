#!/usr/bin/env bash
# Start-up time and peak memory of the real program under Xvfb.
#
#   bench/startup.sh PATH/TO/Tarvelo [EXAM_DIR] [RUNS]
#
# Time: from launching the program to its window being on screen with the
# first question, less the 1000 ms pause that start-up itself takes.
# Targets: under 150 ms, and under 60 MB peak resident memory (VmHWM).
set -euo pipefail
binary=$(realpath "$1")
exam=${2:-$(dirname "$binary")/../demo/exam}
runs=${3:-10}
[ -f "$exam/antwoorden.txt" ] || { echo "no exam in $exam (build target demo_exam)"; exit 1; }
exam=$(realpath "$exam")

work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../tests/ui/xvfb.sh"
start_xvfb "$work"
export QT_QPA_PLATFORM=xcb
cp "$binary" "$work/Tarvelo"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# One run: prints "<ms to window, less the pause> <peak kB>".
measure_once() {
    cd "$exam"
    local start window="" deadline
    start=$(now_ms)
    deadline=$((start + 10000))
    "$work/Tarvelo" 2>"$work/stderr.txt" &
    app_pid=$!
    while [ -z "$window" ]; do
        window=$(xdotool search --onlyvisible --name "Pelirona door Quenbar" 2>/dev/null | head -1) || true
        [ -n "$window" ] && break
        if ! kill -0 "$app_pid" 2>/dev/null || (($(now_ms) > deadline)); then
            echo "the program did not show its window:" >&2
            cat "$work/stderr.txt" "$work/xvfb.txt" >&2
            exit 1
        fi
        sleep 0.002
    done
    local shown=$(($(now_ms) - start - 1000))
    sleep 0.5 # let it paint and settle before reading its peak memory
    local peak
    peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$app_pid/status")
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    echo "$shown $peak"
}

results=()
for ((r = 1; r <= runs; r++)); do results+=("$(measure_once)"); done
printf '%s\n' "${results[@]}" | sort -n | awk -v runs="$runs" '
    { t[NR] = $1; if ($2 > peak) peak = $2 }
    END {
        printf "start-up to first question, less the 1000 ms pause: median %d ms, worst %d ms (%d runs; target < 150 ms)\n",
            t[int((NR + 1) / 2)], t[NR], runs
        printf "peak memory (VmHWM): %.1f MB (target < 60 MB)\n", peak / 1024
    }'
