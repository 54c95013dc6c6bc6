# shellcheck shell=bash
# Builds the fuzz targets and runs them, each on a corpus seeded from files that other programs wrote.

fuzz_build=$PWD/build/fuzz # Absolute, since a target may change its working directory.
assimp_models=/usr/share/assimp/models

# Prints the paths of the files that an installed package holds and whose names match the pattern.
package_files() {
    dpkg -L "$1" 2>/dev/null | grep -E "$2" || true
}

# Writes each number as a 32-bit little-endian word.
words() {
    local word
    for word; do
        printf '%b' "$(printf '\\x%02x' $((word & 255)) $((word >> 8 & 255)) $((word >> 16 & 255)) $((word >> 24 & 255)))"
    done
}

# Writes the bytes that the escapes give, as in '\xab'.
bytes() {
    printf '%b' "$@"
}

# Fills the folder with starting inputs for one target.
seed_corpus() {
    local target=$1 folder=$2 file format library index=0
    rm -rf "$folder"
    mkdir -p "$folder"
    case $target in
        dds)
            for format in none dxt1 dxt3 dxt5; do
                convert -size 16x8 gradient:red-blue -define dds:compression=$format -define dds:mipmaps=3 \
                    "$folder/$format.dds"
            done
            convert -size 5x3 xc:orange -alpha on -define dds:compression=none "$folder/alpha.dds"
            ;;
        ktx)
            # An ETC2 image of one 4x4 block, and one of two levels.
            { bytes '\xabKTX 11\xbb\r\n\x1a\n' && words 0x04030201 0 1 0 0x9274 0x1907 4 4 0 0 1 1 0 8 &&
                bytes 12345678; } >"$folder/etc2.ktx"
            { bytes '\xabKTX 11\xbb\r\n\x1a\n' && words 0x04030201 0 1 0 0x9278 0x1908 8 4 0 0 1 2 0 32 &&
                printf '%048d' 7; } >"$folder/eac.ktx"
            ;;
        astc)
            bytes '\x13\xab\xa1\x5c\x04\x04\x01\x08\0\0\x04\0\0\x01\0\0' >"$folder/4x4.astc"
            printf '%032d' 7 >>"$folder/4x4.astc"
            bytes '\x13\xab\xa1\x5c\x08\x08\x01\x10\0\0\x08\0\0\x01\0\0' >"$folder/8x8.astc"
            printf '%032d' 7 >>"$folder/8x8.astc"
            ;;
        foreign_images)
            # The first byte picks the decoder: PNG, BMP, TGA, GIF or HDR.
            for format in png bmp tga gif hdr; do
                { bytes "\\x$index" && convert -size 6x4 plasma:fractal -seed 1 "$format:-"; } >"$folder/rose.$format"
                for file in $(find "$assimp_models" -iname "*.$format" | head -n 8); do
                    { bytes "\\x$index" && cat "$file"; } >"$folder/$(basename "$file")"
                done
                index=$((index + 1))
            done
            ;;
        obj)
            # An OBJ text, then a NUL and the material library.
            find "$assimp_models/OBJ" -name '*.obj' -size -64k -print0 | while IFS= read -r -d '' file; do
                library=${file%.obj}.mtl
                [[ -f $library ]] || library=/dev/null
                { cat "$file" && bytes '\0' && cat "$library"; } >"$folder/$(basename "$file")"
            done
            ;;
        xm) for file in $(package_files fb-music-high '\.xm$' | head -n 4); do cp "$file" "$folder"; done ;;
        mod) for file in $(package_files circuslinux-data '\.mod$'); do cp "$file" "$folder"; done ;;
        lsystem)
            { words 8 5 && echo -n "sx 2 sy 2 ry 90 sa 1.8 call left call right rule left.2 shape connect call left" &&
                echo -n " ry 20 tz 2 rule right shape tube rz 45 ty 1 sa 0.7 call right"; } >"$folder/tree"
            ;;
        audio_files)
            # The first byte picks the decoder: WAV, Ogg Vorbis or MP3.
            local wav
            wav=$(package_files circuslinux-data '\.wav$' | head -n 1)
            { bytes '\x00' && sox "$wav" -t wav - trim 0 0.2; } >"$folder/short.wav"
            { bytes '\x00' && sox "$wav" -b 8 -c 1 -t wav - trim 0 0.1; } >"$folder/8bit.wav"
            { bytes '\x01' && sox "$wav" -t ogg - trim 0 0.2; } >"$folder/short.ogg"
            sox "$wav" "$folder/encoded.mp3" trim 0 0.2 # The MP3 writer needs a file it can seek in.
            { bytes '\x02' && cat "$folder/encoded.mp3"; } >"$folder/short.mp3"
            rm "$folder/encoded.mp3"
            ;;
        image_operations) seq 1 997 | head -c 4096 >"$folder/numbers" ;;
        *) echo "No seeds for the fuzz target '$target'" >&2 && exit 2 ;;
    esac
}

# fuzz [TARGET|all] [SECONDS]: each target runs for SECONDS, from a fixed seed, with 2 GB and 10 s an input.
fuzz() {
    local target=${1:-all} seconds=${2:-60} targets=() corpus log
    setup test fuzz
    cmake --preset fuzz --log-level=WARNING >/dev/null
    cmake --build --preset fuzz
    if [[ $target == all ]]; then
        for program in "$fuzz_build"/fuzz/fuzz_*; do targets+=("${program##*/fuzz_}"); done
    else
        [[ -x $fuzz_build/fuzz/fuzz_$target ]] || { echo "No fuzz target '$target'" >&2 && exit 2; }
        targets=("$target")
    fi
    for target in "${targets[@]}"; do
        corpus=$fuzz_build/corpus/$target
        if [[ ! -d $corpus ]]; then
            seed_corpus "$target" "$corpus.new"
            mv "$corpus.new" "$corpus"
        fi
        log=$fuzz_build/$target.log
        echo "Fuzzing $target for ${seconds}s"
        if ! "$fuzz_build/fuzz/fuzz_$target" -seed=1 -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
            -print_final_stats=1 -artifact_prefix="$fuzz_build/crash-$target-" "$corpus" >"$log" 2>&1; then
            cat "$log"
            echo "fuzz_$target failed; its input is in $fuzz_build/" >&2
            return 1
        fi
        grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log"
    done
}
