#!/usr/bin/env bash
# usage: lists_the_examples.sh SOURCE_FOLDER
#
# Fails unless `./dev run --help` and `./dev run -h` list every example and succeed, `./dev help` says how to get
# that list, and a name that is no example fails with the list on the standard error. None of these builds anything.
set -uo pipefail
cd "$1" || exit 1

fail() {
    echo "$1" >&2
    exit 1
}

expected=$(for example in examples/*.c; do basename "$example" .c; done)
listed() { sed -n 's/^  \([a-z0-9_]*\)$/\1/p'; }

for option in --help -h; do
    output=$(./dev run "$option" 2>&1)
    status=$?
    ((status == 0)) || fail "./dev run $option ended with status $status: $output"
    [[ $(listed <<<"$output") == "$expected" ]] || fail "./dev run $option listed other examples: $output"
done

./dev help | grep -qF './dev run --help' || fail "./dev help does not say where the examples are listed."

output=$(./dev run no_such_example 2>&1 >/dev/null)
status=$?
((status == 2)) || fail "./dev run no_such_example ended with status $status."
[[ $(listed <<<"$output") == "$expected" ]] || fail "./dev run no_such_example listed other examples: $output"
echo "Lists the examples."
