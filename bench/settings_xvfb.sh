#!/usr/bin/env bash
# What a large Tarvelo.ini adds to the real program's CPU from start to close,
# under Xvfb: the program is started in the exam folder and closed with the
# letter A, RUNS times with a settings file of a few lines and RUNS times with
# one of 48 MB (short lines in many sections, [Main] first), and the CPU
# (user + system) of each run is read from the shell's own accounting.
#
#   bench/settings_xvfb.sh PATH/TO/Tarvelo [EXAM_DIR] [RUNS]   (target: adds < 0.5 s)
set -euo pipefail
binary=$(realpath "$1")
exam=$(realpath "${2:-$(dirname "$binary")/../demo/exam}")
runs=${3:-5}
source "$(dirname "$0")/../tests/ui/e2e_common.sh"
require_tools Xvfb xdotool
start_xvfb "$work"
cp "$binary" "$work/Tarvelo"
cd "$exam"

write_small() { printf '[Main]\r\nMaxvragen=60\r\nWachtGoed=1\r\n' >"$work/Tarvelo.ini"; }
write_large() {
    awk 'BEGIN {
        printf "[Main]\r\nMaxvragen=60\r\nWachtGoed=1\r\n"
        for (i = 0; written < 48000000; i++) {
            line = i % 1000 == 0 ? sprintf("\r\n[Deel%d]\r\n", i) : sprintf("k%d=%d\r\n", i, i % 7)
            printf "%s", line
            written += length(line)
        }
    }' >"$work/Tarvelo.ini"
}

# One start and close; prints the program's CPU seconds.
cpu_of_one_run() {
    QT_QPA_PLATFORM=xcb bash -c 'TIMEFORMAT="%U %S"; time "$0" 2>>"$1"' \
        "$work/Tarvelo" "$work/stderr.txt" 2>"$work/time.txt" &
    app_pid=$!
    window=$(find_window "Pelirona door Quenbar")
    [ -n "$window" ] || fail "no window appeared"
    xdotool windowfocus --sync "$window"
    sleep 1.2  # past the start's pause, so the close is what the letter does
    xdotool key a
    wait_for_end "after the letter a"
    awk '{ print $1 + $2 }' "$work/time.txt"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
write_small
small=$(for ((r = 0; r < runs; r++)); do cpu_of_one_run; done | median)
write_large
large=$(for ((r = 0; r < runs; r++)); do cpu_of_one_run; done | median)
awk -v s="$small" -v l="$large" -v n="$runs" 'BEGIN {
    printf "CPU from start to close, median of %d: %.3f s with a small Tarvelo.ini, %.3f s with 48 MB: adds %.3f s (target < 0.5 s)\n", n, s, l, l - s
}'
