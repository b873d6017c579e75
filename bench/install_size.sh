#!/usr/bin/env bash
# The installed size: the tree the Debian package is made from (cmake
# --install with the binaries stripped, as CPACK_STRIP_FILES does), summed
# per file and per part. Builds what is installed first.
#
#   bench/install_size.sh [BUILD_DIR]      (default: build; target: at most 12 MB)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target Tarvelo tarvelo-pack tarvelo_icons tarvelo_man_pages tarvelo_changelog demo_exam full_exam >/dev/null
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
cmake --install "$build" --prefix "$tree/usr" --strip >/dev/null

bytes() { find "$1" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }'; }
mb() { awk -v b="$1" 'BEGIN { printf "%.1f MB", b / 1000000 }'; }
total=$(bytes "$tree")
pictures=$(find "$tree" -name '*.bmp' -printf '%s\n' | awk '{ s += $1; n++ } END { print s + 0, n + 0 }')
echo "installed: $(mb "$total") ($total bytes; target: at most 12 MB)"
echo "bitmaps:   $(mb "${pictures% *}") in ${pictures#* } files"
for part in novice full; do
    dir="$tree/usr/share/tarvelo/$part"
    [ -d "$dir" ] && echo "  $part: $(mb "$(bytes "$dir")")"
done
echo "programs:  $(mb "$(bytes "$tree/usr/bin")")"
