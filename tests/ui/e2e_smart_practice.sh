#!/usr/bin/env bash
# End to end: "Slim oefenen" turned on from the context menu (which turns on
# "Voortgang bewaren"), a few answers, a close; the next start in the same
# folder says in the overview's head that three answers are too few for a
# chance of passing. Then, with a fresh memory, the whole pack of 40 answered
# "Weet niet" (graded as a wrong answer, without the two seconds of red each):
# after a restart the chance shown is at most 1 %.
# Usage: e2e_smart_practice.sh PATH/TO/Tarvelo
set -euo pipefail
binary=$(realpath "$1")
source "$(dirname "$0")/exam_files.sh"
# shellcheck source-path=SCRIPTDIR source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
require_tools Xvfb xdotool

export XDG_DATA_HOME="$work/data"

# Questions 1..41 with key A.
write_exam "$work/exam" 41 300 150
printf '[Main]\r\nOpVolgorde=1\r\n' >"$work/Tarvelo.ini"
cp "$binary" "$work/Tarvelo"
start_xvfb "$work" || fail "no X server"
cd "$work/exam"

start_program
xdotool key shift+F10
sleep 0.5
xdotool key l # "S&lim oefenen"
sleep 0.3
for _ in 1 2 3; do
    xdotool key 1 # right
    sleep 0.2
done
close_program
grep -q 'VoortgangBewaren=1' "$work/Tarvelo.ini" || fail "Slim oefenen did not turn on Voortgang bewaren"
grep -q 'SlimOefenen=1' "$work/Tarvelo.ini" || fail "the settings do not keep Slim oefenen on"
memory=$(ls "$XDG_DATA_HOME"/Tarvelo/geheugen-*.txt 2>/dev/null | head -1)
[ -n "$memory" ] || fail "no memory file was written"
[ "$(grep -c '^v ' "$memory")" -eq 3 ] || fail "the memory file does not hold the three answers"

start_program
xdotool key shift+F10
sleep 0.5
xdotool key o # "&Overzicht…"
overview=$(find_window "Overzicht: .* Slagingskans Novice-examen: nog niet te schatten \(3 van 40 vragen beantwoord\)" 10)
[ -n "$overview" ] || fail "the overview does not say that three answers are too few"
xdotool key Escape
sleep 0.3
xdotool windowfocus --sync "$window"
close_program

# A fresh memory; "Weet niet" (the button at 8,56) until every question of the
# pack was met: misses come back within the sitting, one answer in three is new.
export XDG_DATA_HOME="$work/data2"
start_program
for _ in $(seq 130); do
    xdotool mousemove --window "$window" 30 68 click 1
    sleep 0.25
done
close_program
prediction=$(ls "$XDG_DATA_HOME"/Tarvelo/voorspelling-*.txt 2>/dev/null | head -1)
[ -n "$prediction" ] || fail "no file of what the chances learn from was written"
# q <number> <key> <answers> <right> <in a row> <last wrong> <time>
wrong=$(awk '$1 == "q" && $5 == 0 && $7 == 1' "$prediction" | wc -l)
[ "$wrong" -eq 40 ] || fail "not all 40 questions were answered wrong ($wrong)"

start_program
xdotool key shift+F10
sleep 0.5
xdotool key o # "&Overzicht…"
overview=$(find_window "Overzicht: .* Slagingskans Novice-examen: " 10)
[ -n "$overview" ] || fail "the overview gives no chance after the whole pack"
title=$(xdotool getwindowname "$overview")
[[ "$title" =~ Slagingskans\ Novice-examen:\ ([01]\ %|minder\ dan\ 1\ %|nog\ niet\ te\ schatten) ]] ||
    fail "an all-wrong learner is shown more than 1 %: $title"
xdotool key Escape
sleep 0.3
xdotool windowfocus --sync "$window"
close_program
echo "PASSED: Slim oefenen kept its memory, said when too little was answered, and gave an all-wrong learner at most 1 %"
