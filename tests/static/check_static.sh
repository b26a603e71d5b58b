#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Checks a static program: it has no program interpreter and needs no shared library, and it runs
# alone in an empty root directory on the typical example.
#   check_static.sh <readelf> <program> [emulator [its options]]
# An emulator, itself a static program, is copied into the root beside the program and runs it
# with its options (qemu's -cpu, say).
# The empty root takes chroot, so it needs root; elsewhere that part is skipped (exit 77).
set -eu
readelf=$1
program=$2
shift 2
emulator=${1:-}
[ $# -eq 0 ] || shift
emulator_options="$*"
name=$(basename "$program")

headers=$("$readelf" -lW "$program")
dynamic=$("$readelf" -dW "$program")
if printf '%s\n' "$headers" | grep -q 'INTERP'; then
    echo "$name has a program interpreter:"
    printf '%s\n' "$headers" | grep -A1 'INTERP'
    exit 1
fi
if printf '%s\n' "$dynamic" | grep -q '(NEEDED)'; then
    echo "$name needs shared libraries:"
    printf '%s\n' "$dynamic" | grep '(NEEDED)'
    exit 1
fi
if printf '%s\n' "$headers" | grep -q 'Elf file type is DYN'; then
    kind="static-pie (position-independent)"
else
    kind="static (not position-independent)"
fi
echo "$name: $kind, no program interpreter, no shared library"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: running $name in an empty root takes chroot, which takes root"
    exit 77
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir "$root/root"
cp "$program" "$root/root/$name"
launcher=""
if [ -n "$emulator" ]; then
    cp "$emulator" "$root/root/emulator"
    launcher="/emulator $emulator_options"
fi
case $name in
decomment*)
    printf 'x = 1; /* note */ y = 2;\n' > "$root/in"
    printf 'Input: Output: x = 1;  y = 2;\n' > "$root/want"
    set -- ;;
extremum*)
    : > "$root/in"
    printf 'The smallest number is -2\n' > "$root/want"
    set -- -s 4 -2 9 ;;
*)
    echo "no typical example for $name"
    exit 1 ;;
esac
status=0
chroot "$root/root" $launcher "/$name" "$@" < "$root/in" > "$root/out" 2> "$root/err" || status=$?
if [ "$status" -eq 125 ]; then
    echo "SKIPPED: chroot is not permitted here: $(cat "$root/err")"
    exit 77
fi
if [ "$status" -ne 0 ] || ! cmp -s "$root/want" "$root/out" || [ -s "$root/err" ]; then
    echo "$name in an empty root: exit status $status, output and errors:"
    od -c "$root/out"
    cat "$root/err"
    exit 1
fi
echo "$name runs alone in an empty root"
