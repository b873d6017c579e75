#!/usr/bin/env bash
# End to end: the real Tarvelo binary on a real X server (Xvfb), driven with
# xdotool as a user would. Usage: e2e_tarvelo.sh PATH/TO/Tarvelo
# A whole QT_SCALE_FACTOR in the environment scales the window on screen;
# its sizes stay the same in logical pixels, and so does the settings file.
set -euo pipefail
binary=$(realpath "$1")
source "$(dirname "$0")/exam_files.sh"
# shellcheck source-path=SCRIPTDIR source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
require_tools Xvfb xdotool

window_size() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^(WIDTH|HEIGHT)=/ {printf "%s ", $2}'; }

scale=${QT_SCALE_FACTOR:-1}
[[ $scale =~ ^[1-9]$ ]] || fail "QT_SCALE_FACTOR must be a whole number here, not $scale"

# Waits until the window is WIDTH x HEIGHT logical pixels on screen.
expect_size() {
    local window=$1 want got
    want="$(($2 * scale)) $(($3 * scale)) "
    for ((i = 0; i < 50; i++)); do
        got=$(window_size "$window")
        [ "$got" = "$want" ] && return 0
        sleep 0.1
    done
    fail "window is ${got}instead of $want"
}

geometry() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^(X|Y|WIDTH|HEIGHT)=/ {printf "%s ", $2} END {print ""}'; }

# Waits until the message box BOX is centred over the window WINDOW: to a
# logical pixel across, and within the title bar Qt allows for before a
# window manager framed it (none does here) up and down.
expect_over() {
    local box=$1 window=$2 x y w h wx wy ww wh
    read -r wx wy ww wh < <(geometry "$window")
    for ((i = 0; i < 50; i++)); do
        read -r x y w h < <(geometry "$box")
        (((2 * x + w - 2 * wx - ww) ** 2 <= (2 * scale) ** 2 &&
            (2 * y + h - 2 * wy - wh) ** 2 <= (30 * scale) ** 2)) && return 0
        sleep 0.1
    done
    fail "message box of $w x $h at $x,$y is not over the window of $ww x $wh at $wx,$wy"
}

# Questions 1..41 with key A, shown in order; questions 2 and 5 are larger.
write_exam "$work/exam" 41 300 150
write_bmp "$work/exam/vraag0002.bmp" 320 170
write_bmp "$work/exam/vraag0005.bmp" 340 190
printf '[Main]\r\nOpVolgorde=1\r\n' >"$work/Tarvelo.ini"
cp "$binary" "$work/Tarvelo"

start_xvfb "$work" || fail "no X server"
cd "$work/exam"
QT_QPA_PLATFORM=xcb "$work/Tarvelo" 2>"$work/stderr.txt" &
app_pid=$!

window=$(find_window "Pelirona door Quenbar")
[ -n "$window" ] || fail "no window appeared"
read -r pw ph < <(bmp_size "$work/exam/vraag0001.bmp")
expect_size "$window" $((pw + 120)) $((ph + 100))

xdotool windowfocus --sync "$window"
xdotool key 1 # right: question 2, the larger picture
expect_size "$window" 440 270
xdotool key 2 # wrong: two seconds of red, then question 3
expect_size "$window" 420 250
# "2" held for a second during the red: the key repeats, but one press gives
# one answer, so question 4 follows; once the red is over, "1" shows 5.
xdotool keydown 2
sleep 1
xdotool keyup 2
sleep 2
xdotool key 1
expect_size "$window" 460 290

# "?" (Button7, 25 x 25 at 72,56) lists the wrong answers in a box over the window.
read -r wx wy < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^(X|Y)=/ {printf "%s ", $2} END {print ""}')
xdotool mousemove $((wx + 84 * scale)) $((wy + 68 * scale)) click 1
box=$(find_window '^Tarvelo$' 10)
[ -n "$box" ] || fail "no message box appeared for the ? button"
expect_over "$box" "$window"
xdotool windowfocus --sync "$box"
xdotool key Return
for ((i = 0; i < 50; i++)); do
    xdotool search --onlyvisible --name '^Tarvelo$' >/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^Tarvelo$' >/dev/null && fail "the message box did not close"

xdotool windowfocus --sync "$window"
xdotool key a # the letter A closes the program, also with the focus on "?"

wait_for_end "after the letter a"
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"

expected=$(printf '%s\r\n' "[Main]" "OpVolgorde=1" "Filler=0000" "Maxvragen=41" \
    "AntwoordenPerVraag=3" "Screenpos_left=10" "Screenpos_top=10" \
    "Author=Olverant, Quenbar" "WachtGoed=0" "AltijdTonen=0")
actual=$(cat "$work/Tarvelo.ini")
if [ "$actual" != "$expected" ]; then
    echo "--- expected"; printf '%s\n' "$expected" | cat -A
    echo "--- written"; cat -A "$work/Tarvelo.ini"
    fail "the settings file is not as expected"
fi
echo "PASSED at scale $scale: window followed the pictures, keys answered, a held key answered once, the box was over the window, the letter a closed and wrote the settings"
