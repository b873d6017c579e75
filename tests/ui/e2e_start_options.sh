#!/usr/bin/env bash
# The real Tarvelo binary's command line: --help and --version without a
# display, a wrong option, a folder that does not exist (under Xvfb, whose
# message box is answered with Enter), and the chooser left with Escape.
# Usage: e2e_start_options.sh PATH/TO/Tarvelo
set -euo pipefail
binary=$(realpath "$1")
# shellcheck source-path=SCRIPTDIR source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

# A copy in a writable folder of its own, with a home of its own.
mkdir -p "$work/bin" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp "$binary" "$work/bin/Tarvelo"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"

# No display at all for these.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$work/bin/Tarvelo" --help >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "--help ended with $status"
grep -q '^Gebruik: Tarvelo \[MAP\]' "$work/out" || fail "--help printed: $(cat "$work/out")"
[ -s "$work/err" ] && fail "--help wrote to standard error: $(cat "$work/err")"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$work/bin/Tarvelo" --version >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "--version ended with $status"
grep -Eq '^Tarvelo [0-9]+\.[0-9]+\.[0-9]+$' "$work/out" || fail "--version printed: $(cat "$work/out")"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$work/bin/Tarvelo" --onzin >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with $status"
[ -s "$work/out" ] && fail "an unknown option wrote to standard output"
grep -q 'onbekende optie: --onzin' "$work/err" || fail "stderr: $(cat "$work/err")"
grep -q '^Gebruik:' "$work/err" || fail "no usage on stderr: $(cat "$work/err")"

require_tools -m "the displayed part" Xvfb xdotool
start_xvfb "$work" || fail "no X server"

QT_QPA_PLATFORM=xcb "$work/bin/Tarvelo" "$work/bestaat-niet" 2>"$work/err" &
app_pid=$!
box=$(find_window "Tarvelo")
[ -n "$box" ] || fail "no message box for a missing folder"
xdotool windowfocus --sync "$box"
xdotool key Return
wait_for_end
[ "$status" -eq 2 ] || fail "a missing folder ended with $status"

QT_QPA_PLATFORM=xcb "$work/bin/Tarvelo" --kies 2>"$work/err" &
app_pid=$!
chooser=$(find_window "Examen kiezen")
[ -n "$chooser" ] || fail "no chooser appeared"
xdotool windowfocus --sync "$chooser"
xdotool key Escape
wait_for_end
[ "$status" -eq 0 ] || fail "Escape in the chooser ended with $status"

leftovers=$(cd "$work" && find bin home -mindepth 1 -not -path bin/Tarvelo)
[ -z "$leftovers" ] || fail "files were written: $leftovers"
echo "PASSED: help, version, wrong option, missing folder and Escape in the chooser"
