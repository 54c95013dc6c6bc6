#!/usr/bin/env bash
# Runs the digests of the 64-bit and the 32-bit build on the same files and shows that they agree.
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/../.."

inputs=(/usr/share/assimp/models/OBJ/spider.obj /usr/share/games/frozen-bubble/snd/frozen-mainzik-2p.xm
    /usr/share/games/circuslinux/data/music/kaupunki.mod)

# Some kernels refuse 32-bit programs, which then run under the emulator.
run_32bit() {
    if /lib/ld-linux.so.2 --version >/dev/null 2>&1; then "$@"; else qemu-i386 "$@"; fi
}

wide=$(build/release/tests/digests "${inputs[@]}")
narrow=$(run_32bit build/i386/tests/digests "${inputs[@]}")
if [[ $wide != "$narrow" ]]; then
    diff <(echo "$wide") <(echo "$narrow") || true
    echo "The 64-bit and 32-bit builds give different results" >&2
    exit 1
fi
echo "$wide"
echo "The 64-bit and 32-bit builds agree on $(wc -l <<<"$wide") kinds of result"
