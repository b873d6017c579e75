#!/usr/bin/env bash
# End to end, the Debian package: build it as scripts/package does (a build
# folder of its own with only what the package installs, then CPack), check it with lintian,
# unpack it into a temporary root, validate its desktop entry and metainfo
# there, and run the unpacked Tarvelo --kies under Xvfb with a home of its
# own: the demo chosen with the keyboard, one question answered, closed with
# the letter a. Usage: e2e_package.sh BUILD_DIR [CMAKE_ARGUMENTS...] (for
# the package's build: the test tree's own compiler launcher and flags, so
# that a compiler cache gives back what the tree already compiled)
set -euo pipefail
build=$(realpath "$1")
shift
here=$(dirname "$(realpath "$0")")
# shellcheck source-path=SCRIPTDIR source=../ui/e2e_common.sh
source "$here/../ui/e2e_common.sh"
app_id=nl.tarvelo.Tarvelo

require_tools cmake ninja cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli Xvfb xdotool

# The package's own build folder stays in the build tree, so a second run
# builds only what changed.
"$here/../../scripts/package" --no-deps --build-dir "$build/package-build" --out "$work/package" \
    "$@" >"$work/cpack.txt" 2>&1 ||
    fail "scripts/package: $(tail -n 40 "$work/cpack.txt")"
grep -q '^TARVELO_TESTS:BOOL=OFF$' "$build/package-build/CMakeCache.txt" ||
    fail "the package build has its tests on"
grep -q '^TARVELO_BENCH:BOOL=OFF$' "$build/package-build/CMakeCache.txt" ||
    fail "the package build has its benchmarks on"
deb=$(ls "$work"/package/tarvelo_*_amd64.deb) || fail "no tarvelo_<version>_amd64.deb"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section is not education"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks Qt: $(dpkg-deb -f "$deb" Depends)"

lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.txt")"
cat "$work/lintian.txt"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/Tarvelo usr/bin/tarvelo-pack usr/share/tarvelo/novice/antwoorden.txt \
    usr/share/tarvelo/novice/examen.ini usr/share/tarvelo/full/antwoorden.txt \
    usr/share/tarvelo/full/examen.ini usr/share/applications/$app_id.desktop \
    usr/share/metainfo/$app_id.metainfo.xml usr/share/man/man1/Tarvelo.1.gz \
    usr/share/man/man1/tarvelo-pack.1.gz usr/share/doc/tarvelo/copyright \
    usr/share/icons/hicolor/scalable/apps/$app_id.svg; do
    [ -f "$root/$file" ] || fail "the package lacks $file"
done
for size in 16 22 24 32 48 64 128 256; do
    [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ] ||
        fail "the package lacks the ${size}px icon"
done

validation=$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1) ||
    fail "desktop entry: $validation"
[ -z "$validation" ] || fail "desktop entry: $validation"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.txt" 2>&1 ||
    fail "metainfo: $(cat "$work/appstream.txt")"

grep -q $'^Naam=Novice-oefenbank\r$' "$root/usr/share/tarvelo/novice/examen.ini" || fail "the Novice bank has no name"
grep -q $'^AntwoordenPerVraag=4\r$' "$root/usr/share/tarvelo/full/examen.ini" || fail "the Full bank is not four-answer"
demo="$root/usr/share/tarvelo/novice"
demo_before=$(cd "$demo" && find . -printf '%p %s %m\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum)
bin_before=$(ls -A "$root/usr/bin")

mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
start_xvfb "$work" || fail "no X server"

cd "$work/home"
QT_QPA_PLATFORM=xcb "$root/usr/bin/Tarvelo" --kies 2>"$work/stderr.txt" &
app_pid=$!
chooser=$(find_window "Examen kiezen")
[ -n "$chooser" ] || fail "no chooser appeared"
xdotool windowfocus --sync "$chooser"
xdotool key Return # the Novice bank: the first line while no exam was used before

window=$(find_window "Pelirona door Quenbar")
[ -n "$window" ] || fail "no exam window appeared: $(cat "$work/stderr.txt")"
xdotool windowfocus --sync "$window"
xdotool key 1 # one answer; a wrong one shows red for two seconds first
sleep 2.5
xdotool key a # the letter A closes the program

wait_for_end "after the letter a"
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"

settings="$XDG_CONFIG_HOME/Tarvelo/Tarvelo.ini"
[ -f "$settings" ] || fail "no settings in the user's folder: $(find "$work/home")"
grep -q $'^Maxvragen=41\r$' "$settings" || fail "the settings file took the exam's Maxvragen: $(cat "$settings")"
grep -qx "$(realpath "$demo")" "$XDG_CONFIG_HOME/Tarvelo/recente-examens.txt" ||
    fail "the Novice bank is not remembered"
[ "$(ls -A "$root/usr/bin")" = "$bin_before" ] || fail "files were written beside the executable"
demo_after=$(cd "$demo" && find . -printf '%p %s %m\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum)
[ "$demo_after" = "$demo_before" ] || fail "the installed Novice bank changed"
echo "PASSED: package built, lintian without errors, entries valid, demo run kept its settings per user"
