#!/usr/bin/env bash
# Builds and runs a C99 program against the release build in each way that the README offers.
set -euo pipefail
user=$(dirname "$(realpath "$0")")
project=$(realpath "$user/../..")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

run_with_cmake() {
    rm -rf build
    cmake -S "$user" -B build -G Ninja "$@" >/dev/null
    cmake --build build >build.log || { cat build.log && false; }
    build/user
}

cmake --install "$project/build/release" --prefix "$scratch/prefix" >/dev/null

run_with_cmake -DCMAKE_PREFIX_PATH="$scratch/prefix"
echo "find_package(zorvik): works"

PKG_CONFIG_PATH=$(dirname "$(find prefix -name zorvik.pc)")
export PKG_CONFIG_PATH
read -ra flags < <(pkg-config --cflags --libs zorvik)
cc -std=c99 -pedantic -Wall -Werror "$user/user.c" -o user "${flags[@]}"
LD_LIBRARY_PATH=$(pkg-config --variable=libdir zorvik) ./user
echo "pkg-config zorvik: works"

run_with_cmake -DZORVIK_SOURCES="$project"
echo "add_subdirectory(zorvik): works"
