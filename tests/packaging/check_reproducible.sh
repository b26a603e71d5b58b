#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Builds the packages of every release preset twice, from two clones of the current commit whose paths differ in length,
# one after the other and with SOURCE_DATE_EPOCH unset, and compares the SHA-256 of each artifact:
# any difference fails and names the artifact (diffoscope, where installed, shows why). Each
# release folder's SHA256SUMS must also hold for its packages. --only and --except choose the
# presets; with --compare, it compares two clones that are built already.
#   tests/packaging/check_reproducible.sh [--only <preset>] [--except <preset>]... [source directory]
#   tests/packaging/check_reproducible.sh --compare <first clone> <second clone>
set -euo pipefail
. "$(dirname "$0")/lib.sh"
compare_only=false
if [ "${1:-}" = "--compare" ]; then
    compare_only=true
    first=$(cd "${2:?--compare takes two clones}" && pwd)
    second=$(cd "${3:?--compare takes two clones}" && pwd)
else
    only="" except=""
    while [ $# -gt 0 ]; do
        case $1 in
        --only) only="$only ${2:?--only takes a preset}"; shift 2 ;;
        --except) except="$except ${2:?--except takes a preset}"; shift 2 ;;
        *) break ;;
        esac
    done
    top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
    presets=""
    for preset in ${only:-$(release_presets "$top")}; do
        if [[ " $except " == *" $preset "* ]]; then
            echo "skipped: $preset (--except), whose release files are compared where they are built"
        else
            presets="$presets $preset"
        fi
    done
    [ -n "$presets" ] || die "no release preset to build"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH

# build <clone>: the release files of every release preset (release_presets, lib.sh), or of those
# given with --only, in a clone of the current commit. The tests of these builds run in their own
# workflows: here a tarball or a .zip is packed without them, a .deb with DEB_BUILD_OPTIONS=nocheck.
build() {
    local clone=$1 preset
    git clone -q "$top" "$clone"
    (
        cd "$clone"
        for preset in $presets; do
            case $preset in
            deb-*)
                DEB_BUILD_OPTIONS=nocheck cmake --workflow --preset "$preset" >>"$clone.log" 2>&1 ;;
            *)
                cmake --preset "$preset" -DBUILD_TESTING=OFF >>"$clone.log" 2>&1
                cmake --build --preset "$preset" >>"$clone.log" 2>&1
                cmake --build --preset "$preset-archive" >>"$clone.log" 2>&1 ;;
            esac
        done
    ) || { tail -n 30 "$clone.log"; echo "FAIL: the build in $clone failed" >&2; exit 1; }
}

if [ "$compare_only" = false ]; then
    first="$work/a"
    second="$work/a-second-clone-whose-path-is-longer"
    echo "== first build, in $first"
    build "$first"
    sleep 2
    echo "== second build, in $second"
    build "$second"
fi

# The packages of each package step, as the SHA256SUMS beside them in the first clone list them.
first_trees=$(build_trees "$first")
second_trees=$(build_trees "$second")
sums_files=$(cd "$first_trees" && ls ./*/SHA256SUMS 2>/dev/null | sed 's|^\./||') || true
[ -n "$sums_files" ] || die "no package step wrote a SHA256SUMS in $first_trees"
for sums in $sums_files; do
    dir=$(dirname "$sums")
    for trees in "$first_trees" "$second_trees"; do
        if ! (cd "$trees/$dir" && sha256sum --quiet -c SHA256SUMS); then
            fail "$dir/SHA256SUMS does not hold in $trees"
        fi
    done
    for name in SHA256SUMS $(awk '{ print $2 }' "$first_trees/$sums"); do
        a=$(sha256sum <"$first_trees/$dir/$name" | cut -d' ' -f1)
        b=$(sha256sum <"$second_trees/$dir/$name" 2>/dev/null | cut -d' ' -f1 || true)
        if [ "$a" = "$b" ]; then
            echo "same  $a  $dir/$name"
        else
            fail "$dir/$name differs: $a against ${b:-nothing}"
            if command -v diffoscope >/dev/null; then
                diffoscope "$first_trees/$dir/$name" "$second_trees/$dir/$name" | head -n 60 || true
            fi
        fi
    done
done
finish "every package is the same, byte for byte, from both builds"
