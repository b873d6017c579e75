#!/usr/bin/env bash
# End to end: a mock exam of five questions sat with the keyboard in the real
# Tarvelo binary under Xvfb, its verdict read, then practice showing the wrong
# exam question in yellow. Usage: e2e_mock_exam.sh PATH/TO/Tarvelo
set -euo pipefail
binary=$(realpath "$1")
source "$(dirname "$0")/exam_files.sh"
# shellcheck source-path=SCRIPTDIR source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
require_tools Xvfb xdotool xwd

# u32 FILE OFFSET: a big-endian 32-bit number from an XWD header.
u32() { od -An -t u1 -j "$2" -N 4 "$1" | awk '{print (($1 * 256 + $2) * 256 + $3) * 256 + $4}'; }

# pixel WINDOW X Y: "R G B" of one pixel of the window, read from an xwd dump
# (32 bits a pixel, in the byte order the header names).
pixel() {
    local dump="$work/window.xwd"
    xwd -silent -id "$1" >"$dump"
    local header ncolours line order at
    header=$(u32 "$dump" 0)
    order=$(u32 "$dump" 28)
    line=$(u32 "$dump" 48)
    ncolours=$(u32 "$dump" 76)
    at=$((header + ncolours * 12 + $3 * line + $2 * 4))
    read -r b0 b1 b2 b3 < <(od -An -t u1 -j "$at" -N 4 "$dump")
    if [ "$order" -eq 0 ]; then echo "$b2 $b1 $b0"; else echo "$b1 $b2 $b3"; fi
}

# Questions 1..5, every key A; the practice's random range 1..5 holds them all.
write_exam "$work/exam" 5 300 150
settings=$(printf '%s\r\n' "[Main]" "maxvragen=6" "[Proefexamen]" "Vragen=5" "Cesuur=4")
printf '%s' "$settings" >"$work/Tarvelo.ini"
cp "$binary" "$work/Tarvelo"

start_xvfb "$work" || fail "no X server"
cd "$work/exam"
QT_QPA_PLATFORM=xcb "$work/Tarvelo" 2>"$work/stderr.txt" &
app_pid=$!

window=$(find_window "Pelirona door Quenbar")
[ -n "$window" ] || fail "no window appeared"
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool key shift+F10
sleep 0.5
xdotool key p # "Proefexamen…"
dialog=$(find_window "^Proefexamen$")
[ -n "$dialog" ] || fail "no start dialog"
xdotool key Return # "Starten" is the default
sleep 0.5
# Xvfb has no window manager to give the focus back when the dialog closes.
xdotool windowfocus --sync "$window"

# Four right (1 answers A), the fourth wrong (2 answers B).
for digit in 1 1 1 2 1; do
    xdotool key "$digit"
    sleep 0.3
done

result=$(find_window "^Uitslag proefexamen")
[ -n "$result" ] || fail "no result dialog"
verdict=$(xdotool getwindowname "$result")
[ "$verdict" = "Uitslag proefexamen: Geslaagd" ] || fail "verdict is '$verdict'"
xdotool key alt+b # "Bekijken" on the first mistake
sleep 0.5
xdotool search --onlyvisible --name "^Uitslag proefexamen" >/dev/null &&
    fail "the result dialog stayed open"

read -r height < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^HEIGHT=/ {print $2}')
for ((i = 0; i < 30; i++)); do
    colour=$(pixel "$window" 2 $((height - 3)))
    [ "$colour" = "255 255 0" ] && break
    sleep 0.1
done
[ "$colour" = "255 255 0" ] || fail "the wrong question is shown in '$colour', not yellow"

xdotool windowfocus --sync "$window"
xdotool key a # the letter A closes the program
wait_for_end "after the letter a"
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"

# The close writes the practice keys; the mock exam's section is left as it was.
grep -q $'^Author=Olverant, Quenbar\r$' "$work/Tarvelo.ini" || fail "the settings were not written"
grep -A2 '^\[Proefexamen\]' "$work/Tarvelo.ini" | cmp -s - <(printf '%s\r\n' "[Proefexamen]" "Vragen=5" "Cesuur=4") ||
    fail "the [Proefexamen] section changed: $(cat -A "$work/Tarvelo.ini")"
echo "PASSED: mock exam sat with the keyboard, verdict read, the wrong question shown in yellow"
