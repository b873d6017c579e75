# Shell helpers for tests and benchmarks that need a small exam on disk.
# Source this file; it needs only bash and coreutils.

# le32 N: N as four little-endian bytes, in printf escape form.
le32() {
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) \
        $((($1 >> 16) & 255)) $((($1 >> 24) & 255))
}

# write_bmp FILE WIDTH HEIGHT: an uncompressed 24-bit Windows bitmap, light grey.
write_bmp() {
    local file=$1 width=$2 height=$3
    local row=$(((width * 3 + 3) / 4 * 4))
    local size=$((row * height))
    {
        printf 'BM'
        printf "$(le32 $((54 + size)))$(le32 0)$(le32 54)"
        printf "$(le32 40)$(le32 "$width")$(le32 "$height")"
        printf '\x01\x00\x18\x00'
        printf "$(le32 0)$(le32 "$size")$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
        head -c "$size" /dev/zero | tr '\0' '\300'
    } >"$file"
}

# bmp_size FILE: prints "WIDTH HEIGHT" from a bitmap's header.
bmp_size() {
    local w h
    w=$(od -An -t u4 -j 18 -N 4 "$1" | tr -d ' ')
    h=$(od -An -t d4 -j 22 -N 4 "$1" | tr -d ' ')
    echo "$w ${h#-}"
}

# write_exam DIR COUNT WIDTH HEIGHT: key file and pictures 0..COUNT, every key A.
write_exam() {
    local dir=$1 count=$2 width=$3 height=$4 n
    mkdir -p "$dir"
    : >"$dir/antwoorden.txt"
    for ((n = 0; n <= count; n++)); do
        write_bmp "$dir/$(printf 'vraag%04d.bmp' "$n")" "$width" "$height"
        ((n > 0)) && printf '%d,A\r\n' "$n" >>"$dir/antwoorden.txt"
    done
}
