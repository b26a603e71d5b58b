#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# From a file, decomment reads no further than it keeps: a program run after it on the same file
# reads on from the 100th character of a long first line.
#   rest_stays_unread.sh <work directory> <command...>
set -eu
dir=$1
shift
mkdir -p "$dir"
kept=012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789abcdefghi
printf '%sREST\nnext\n' "$kept" > "$dir/in"
("$@" && cat) < "$dir/in" > "$dir/out"
printf 'Input: Output: %s\nREST\nnext\n' "$kept" > "$dir/want"
cmp "$dir/want" "$dir/out" || { od -c "$dir/out"; exit 1; }
