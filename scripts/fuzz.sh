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
                for file in $(find "$assimp_models" -iname "*.$format" -size -64k | head -n 8); do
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
        obj_model)
            # As for obj, with each library named as the one that follows the NUL.
            find "$assimp_models/OBJ" -name '*.obj' -size -64k -print0 | while IFS= read -r -d '' file; do
                library=${file%.obj}.mtl
                [[ -f $library ]] || library=/dev/null
                { sed 's/^mtllib .*/mtllib input.mtl/' "$file" && bytes '\0' && cat "$library"; } \
                    >"$folder/$(basename "$file")"
            done
            ;;
        iqm)
            cp "$assimp_models/IQM/mrfixit.iqm" "$folder"
            head -c 40000 "$assimp_models/IQM/mrfixit.iqm" >"$folder/cut.iqm"
            ;;
        gltf)
            # The first byte picks the container: 0 for a glTF text, 1 for GLB.
            find "$assimp_models/glTF2" -name '*.gltf' -size -64k -exec grep -lZ 'data:' {} + |
                while IFS= read -r -d '' file; do
                    { bytes '\x00' && cat "$file"; } >"$folder/$(basename "$(dirname "$file")").gltf"
                done
            find "$assimp_models/glTF2" -name '*.glb' -size -64k -print0 | while IFS= read -r -d '' file; do
                { bytes '\x01' && cat "$file"; } >"$folder/$(basename "$file")"
            done
            ;;
        bmfont)
            # A descriptor, a NUL and its page.
            for format in Grayscale TrueColorAlpha; do
                {
                    printf 'info face="Seed" size=12\ncommon lineHeight=14 base=11 scaleW=16 scaleH=16 pages=1\n'
                    printf 'page id=0 file="input.png"\nchars count=3\n'
                    printf 'char id=65 x=0 y=0 width=5 height=7 xoffset=1 yoffset=2 xadvance=6 page=0\n'
                    printf 'char id=66 x=8 y=0 width=4 height=7 xoffset=0 yoffset=2 xadvance=5 page=0\n'
                    printf 'char id=32 x=0 y=8 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0\n'
                    printf 'kernings count=1\nkerning first=65 second=66 amount=-1\n'
                    bytes '\0' && convert -size 16x16 gradient:white-black -type "$format" png:-
                } >"$folder/$format.fnt"
            done
            ;;
        image_font)
            # 0 and a PNG on magenta, or 1, the width, height, format, key and first codepoint, and the pixels.
            { bytes '\x00' && convert -size 13x7 xc:magenta -fill white -draw 'rectangle 1,1 3,5' \
                -draw 'rectangle 5,1 8,5' -draw 'rectangle 10,1 11,5' png:-; } >"$folder/row.png"
            { bytes '\x01' && words 13 7 7 0xffff00ff 34 && tail -c +2 "$folder/row.png" |
                convert png:- rgba:-; } >"$folder/raw"
            ;;
        text)
            # The box, size, spacing, wrapping and selection, then the text.
            { words 4 6 190 120 40 52 1 && bytes '\x01' && words 10 20 &&
                printf 'Grüße aus Köln, ¿qué tal? Ελληνικά, русский, 日本語 and 🎮 in a box that wraps.\n' &&
                bytes '\xc3\x28 \xe2\x82 \xf0\x9f\x98 \xed\xa0\x80 \xf4\x90\x80\x80 end'; } >"$folder/mixed"
            { words 0 0 20 400 10 60 0 && bytes '\x00' && words 0 4 && printf 'word\twords\n\nlonger words'; } \
                >"$folder/narrow"
            ;;
        truetype)
            # The size, the kind of glyphs and atlas, and the codepoint count, then the font: small subsets of
            # real fonts, whole and cut off.
            local font
            for font in DejaVuSans DejaVuSerif-Bold DejaVuSansMono; do
                pyftsubset "/usr/share/fonts/truetype/dejavu/$font.ttf" --unicodes=U+20-7E \
                    --output-file="$folder/$font.subset" 2>/dev/null
                { bytes '\x16\x00\x00' && cat "$folder/$font.subset"; } >"$folder/$font"
                { bytes '\x10\x06\x02' && words 65 0x416 && head -c 3000 "$folder/$font.subset"; } >"$folder/$font.cut"
                rm "$folder/$font.subset"
            done
            { bytes '\x22\x05\x00' && cat "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"; } >"$folder/whole"
            ;;
        image_operations) seq 1 997 | head -c 4096 >"$folder/numbers" ;;
        compression)
            # Streams of stored, fixed and dynamic blocks, one in two parts, and one with bytes after it.
            python3 -c '
import sys, zlib
text = b"".join(b"%d," % (i * 7919 % 1000) for i in range(400))
fixed, split = zlib.compressobj(9, zlib.DEFLATED, 15, 9, zlib.Z_FIXED), zlib.compressobj(9)
streams = {"stored": zlib.compress(text, 0), "fixed": fixed.compress(text) + fixed.flush(),
           "dynamic": zlib.compress(text, 9), "followed": zlib.compress(text, 6) + b"and bytes after it",
           "parts": split.compress(text[:700]) + split.flush(zlib.Z_FULL_FLUSH) + split.compress(text[700:])
                    + split.flush()}
for name, stream in streams.items(): open(f"{sys.argv[1]}/{name}", "wb").write(stream)
' "$folder"
            ;;
        *) echo "No seeds for the fuzz target '$target'" >&2 && exit 2 ;;
    esac
}

# Targets whose inputs reach a dependency's parser, which is not made for hostile files (the README says which
# formats must come from a trusted source). After a crash there they start again, and fail only on one in our code.
dependency_targets=" audio_files foreign_images truetype "

# crash_site TARGET INPUT SCRATCH prints the first place in a crash's report, as a path in this tree, that is not
# the fuzzing rig, a wrapper of a dependency or outside the tree: a file of ours, or of a dependency under .deps/.
crash_site() {
    TMPDIR=$3 "$fuzz_build/fuzz/fuzz_$1" -rss_limit_mb=2048 -timeout=10 "$2" 2>&1 |
        grep -oE '^ +#[0-9]+ 0x[0-9a-f]+ in .* /[^ ]+:[0-9]+' | sed -E "s|.* ||; s|^$PWD/||" |
        grep -vE '^(/|fuzz/|src/deps/)' | head -n 1 || true
}

# fuzz_target TARGET SECONDS runs one built target for SECONDS, from a fixed seed, with 2 GB and 10 s an input.
fuzz_target() {
    local target=$1 seconds=$2 corpus=$fuzz_build/corpus/$1 log=$fuzz_build/$1.log findings=$fuzz_build/findings/$1
    local deadline=$((SECONDS + seconds)) seed=1 executed=0 left count input site
    local scratch=$fuzz_build/scratch/$1
    declare -A sites=()
    if [[ ! -d $corpus ]]; then
        seed_corpus "$target" "$corpus.new"
        mv "$corpus.new" "$corpus"
    fi
    rm -rf "$findings"
    mkdir -p "$findings"
    echo "Fuzzing $target for ${seconds}s"
    while left=$((deadline - SECONDS)) && ((left > 0)); do
        local failed=0
        # A crash leaves the target's scratch files behind, in a folder of its own.
        rm -rf "$scratch" && mkdir -p "$scratch"
        TMPDIR=$scratch "$fuzz_build/fuzz/fuzz_$target" -seed=$seed -max_total_time=$left -rss_limit_mb=2048 \
            -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 || failed=1
        count=$(sed -nE 's/^stat::number_of_executed_units: //p' "$log" | tail -n 1)
        executed=$((executed + ${count:-0}))
        ((failed)) || break
        input=$(sed -nE 's/.*Test unit written to (.*)$/\1/p' "$log" | tail -n 1)
        site=
        [[ $dependency_targets != *" $target "* || ! -f $input ]] || site=$(crash_site "$target" "$input" "$scratch")
        if [[ $site != .deps/* ]]; then
            cat "$log"
            echo "fuzz_$target failed at ${site:-a place of ours}; its input is $input" >&2
            return 1
        fi
        sites[$site]=$((${sites[$site]:-0} + 1))
        seed=$((seed + 1))
    done
    rm -rf "$scratch"
    echo "fuzz_$target: $executed inputs in ${seconds}s"
    for site in "${!sites[@]}"; do echo "  ${sites[$site]} crashes in a dependency, at $site"; done
}

# fuzz [TARGET|all] [SECONDS] builds the targets and runs each in turn, for 60 seconds unless told.
fuzz() {
    local target=${1:-all} seconds=${2:-60} targets=()
    setup test fuzz
    cmake --preset fuzz --log-level=WARNING >/dev/null
    cmake --build --preset fuzz
    if [[ $target == all ]]; then
        for program in "$fuzz_build"/fuzz/fuzz_*; do targets+=("${program##*/fuzz_}"); done
    else
        [[ -x $fuzz_build/fuzz/fuzz_$target ]] || { echo "No fuzz target '$target'" >&2 && exit 2; }
        targets=("$target")
    fi
    for target in "${targets[@]}"; do fuzz_target "$target" "$seconds" || return 1; done
}
