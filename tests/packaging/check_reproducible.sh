#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Builds every package twice, from two clones of the current commit whose paths differ in length,
# one after the other and with SOURCE_DATE_EPOCH unset, and compares the SHA-256 of each artifact:
# any difference fails and names the artifact (diffoscope, where installed, shows why). Each
# package step's SHA256SUMS must also hold for its packages.
#   tests/packaging/check_reproducible.sh [source directory]
set -euo pipefail
. "$(dirname "$0")/lib.sh"
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH

# The packages of each package preset, as paths below the build folder.
artifacts=(package/SHA256SUMS package-arm64/SHA256SUMS package-armhf/SHA256SUMS
    linux-static/SHA256SUMS linux-arm64/SHA256SUMS linux-armv7/SHA256SUMS linux-i686/SHA256SUMS
    linux-s390x/SHA256SUMS windows/SHA256SUMS windows-i686/SHA256SUMS)

build() {
    local clone=$1 preset
    git clone -q "$top" "$clone"
    (
        cd "$clone"
        cmake --workflow --preset package >"$clone.log" 2>&1
        # The packages alone: the tests of these builds run in their own workflows.
        for preset in linux-static linux-arm64 linux-armv7 linux-i686 linux-s390x package-arm64 \
            package-armhf windows windows-i686; do
            cmake --preset "$preset" -DBUILD_TESTING=OFF >>"$clone.log" 2>&1
            cmake --build --preset "$preset" >>"$clone.log" 2>&1
            cpack --preset "$preset" >>"$clone.log" 2>&1
        done
    ) || { tail -n 30 "$clone.log"; echo "FAIL: the build in $clone failed" >&2; exit 1; }
}

first="$work/a"
second="$work/a-second-clone-whose-path-is-longer"
echo "== first build, in $first"
build "$first"
sleep 2
echo "== second build, in $second"
build "$second"

for sums in "${artifacts[@]}"; do
    dir=$(dirname "$sums")
    for clone in "$first" "$second"; do
        if ! (cd "$clone/build/$dir" && sha256sum --quiet -c SHA256SUMS); then
            fail "$dir/SHA256SUMS does not hold in $clone"
        fi
    done
    for name in SHA256SUMS $(awk '{ print $2 }' "$first/build/$sums"); do
        a=$(sha256sum <"$first/build/$dir/$name" | cut -d' ' -f1)
        b=$(sha256sum <"$second/build/$dir/$name" 2>/dev/null | cut -d' ' -f1 || true)
        if [ "$a" = "$b" ]; then
            echo "same  $a  $dir/$name"
        else
            fail "$dir/$name differs: $a against ${b:-nothing}"
            if command -v diffoscope >/dev/null; then
                diffoscope "$first/build/$dir/$name" "$second/build/$dir/$name" | head -n 60 || true
            fi
        fi
    done
done
finish "every package is the same, byte for byte, from both builds"
