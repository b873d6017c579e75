#!/usr/bin/env bash
# The real Tarvelo binary's command line: --help and --version without a
# display, a wrong option, a folder that does not exist (under Xvfb, whose
# message box is answered with Enter), and the chooser left with Escape.
# Usage: e2e_start_options.sh PATH/TO/Tarvelo
set -euo pipefail
binary=$(realpath "$1")
source "$(dirname "$0")/xvfb.sh"

work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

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

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED the displayed part: $tool is not installed (scripts/install-deps installs it)"
        exit 77
    fi
done
start_xvfb "$work" || fail "no X server"

# wait_for_end: waits up to 10 s for app_pid and sets status to its exit status.
wait_for_end() {
    for ((i = 0; i < 100; i++)); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not end"
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
}

QT_QPA_PLATFORM=xcb "$work/bin/Tarvelo" "$work/bestaat-niet" 2>"$work/err" &
app_pid=$!
box=$(timeout 20 xdotool search --sync --onlyvisible --name "Tarvelo" | head -1)
[ -n "$box" ] || fail "no message box for a missing folder"
xdotool windowfocus --sync "$box"
xdotool key Return
wait_for_end
[ "$status" -eq 2 ] || fail "a missing folder ended with $status"

QT_QPA_PLATFORM=xcb "$work/bin/Tarvelo" --kies 2>"$work/err" &
app_pid=$!
chooser=$(timeout 20 xdotool search --sync --onlyvisible --name "Examen kiezen" | head -1)
[ -n "$chooser" ] || fail "no chooser appeared"
xdotool windowfocus --sync "$chooser"
xdotool key Escape
wait_for_end
[ "$status" -eq 0 ] || fail "Escape in the chooser ended with $status"

leftovers=$(cd "$work" && find bin home -mindepth 1 -not -path bin/Tarvelo)
[ -z "$leftovers" ] || fail "files were written: $leftovers"
echo "PASSED: help, version, wrong option, missing folder and Escape in the chooser"
