#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Builds the release files of each release preset once more, and compares them, byte for byte, with
# those that its workflow left in build/<preset>/: any difference fails and names the file
# (diffoscope, where installed, shows why). The second build varies what a user's machine varies,
# as Debian's reprotest does, as far as this machine allows, and says what it varied:
#   - the build path: a clone of the current commit in a deeper folder, with a longer name;
#   - the time: a clock a year and a week ahead (faketime), and SOURCE_DATE_EPOCH unset;
#   - the user and HOME: run as root, it builds as the user "rebuild", whose HOME does not exist;
#   - the umask (077), the time zone (GMT-14) and the locale (C, against the workflows' C.UTF-8);
#   - the number of processors: one;
#   - the order of the files in each folder: the clone is read through disorderfs, where it and
#     FUSE are there.
# A tarball or a .zip is packed without the tests, a .deb with the nocheck option and profile; the
# tests of these builds run in their workflows. Each release folder's SHA256SUMS must also hold
# for its files. --only chooses the presets (by default, every release preset); --compare compares
# two clones that are built already.
#   tests/packaging/check_reproducible.sh [--only <preset>]... [source directory]
#   tests/packaging/check_reproducible.sh --compare <first clone> <second clone>
set -euo pipefail
. "$(dirname "$0")/lib.sh"
compare_only=false
if [ "${1:-}" = "--compare" ]; then
    compare_only=true
    first=$(cd "${2:?--compare takes two clones}" && pwd)
    second=$(cd "${3:?--compare takes two clones}" && pwd)
else
    only=""
    while [ $# -gt 0 ]; do
        case $1 in
        --only) only="$only ${2:?--only takes a preset}"; shift 2 ;;
        *) break ;;
        esac
    done
    top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
    first=$top
    presets=${only:-$(release_presets "$top")}
    for preset in $presets; do
        [ -f "$(build_trees "$top")/$preset/SHA256SUMS" ] ||
            die "$preset: no SHA256SUMS in $(build_trees "$top")/$preset/: run cmake --workflow --preset $preset first"
    done
fi
work=$(mktemp -d /var/tmp/reproducible.XXXXXX)
cleanup() {
    [ ! -d "$work/gnupg" ] || GNUPGHOME="$work/gnupg" gpgconf --kill gpg-agent 2>/dev/null || true
    if [ -n "${mounted:-}" ]; then
        fusermount -u "$mounted" 2>/dev/null || umount "$mounted" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# rebuild <clone>: the release files of the presets in a clone of the current commit, with the
# variations above.
rebuild() {
    local clone=$1 as=() env=(HOME=/nonexistent/second-build TZ=GMT-14 LC_ALL=C LANG=C)
    local cpu clock=() said
    said="path, umask 077, ${env[*]}"
    # A .deb is built without its tests (dpkg reads these alone).
    env+=(DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck)
    if [ "$(id -u)" = 0 ] && command -v useradd >/dev/null && command -v setpriv >/dev/null; then
        id rebuild >/dev/null 2>&1 || useradd --system --no-create-home --home-dir /nonexistent rebuild
        as=(setpriv --reuid=rebuild --regid=rebuild --clear-groups)
        said="$said, user rebuild"
    else
        echo "not varied: the user (as root, with useradd and setpriv, it builds as another)"
    fi
    cpu=$(taskset -pc $$ 2>/dev/null | sed 's/.*: //; s/[-,].*//') || cpu=""
    if [ -n "$cpu" ]; then
        as=(taskset -c "$cpu" "${as[@]}")
        said="$said, one processor"
    else
        echo "not varied: the number of processors (taskset not found: util-linux)"
    fi
    if command -v faketime >/dev/null; then
        clock=(faketime -f '+373d')
        said="$said, the clock 373 days ahead"
    else
        echo "not varied: the clock (faketime not found: faketime), but for the time that has passed"
    fi
    # A release signed by its workflow is signed by the second build too, with that key in a copy
    # of its GnuPG home that the user may read: the bill of materials names the signature.
    if [ -n "${RELEASE_SIGNING_KEY:-}" ]; then
        cp -a "${GNUPGHOME:-$HOME/.gnupg}" "$work/gnupg"
        rm -f "$work"/gnupg/S.*
        env+=("GNUPGHOME=$work/gnupg" "RELEASE_SIGNING_KEY=$RELEASE_SIGNING_KEY")
    fi
    mkdir -p "$(dirname "$clone")"
    # The clone is made here and then given to the user, whose git would not read this one's.
    (umask 077 && git clone -q "$top" "$clone")
    [ "$(id -u)" != 0 ] || chown -R rebuild: "$work"
    # disorderfs shows the clone's folders with their entries in a shuffled order.
    local built=$clone
    if command -v disorderfs >/dev/null && [ -c /dev/fuse ]; then
        built="$clone-in-shuffled-order"
        mkdir "$built"
        [ "$(id -u)" != 0 ] || chown rebuild: "$built"
        if disorderfs --shuffle-dirents=yes --multi-user=yes "$clone" "$built" >"$work/disorderfs.log" 2>&1; then
            mounted=$built
            said="$said, the file order (disorderfs)"
        else
            echo "not varied: the file order (disorderfs cannot mount here: $(tr '\n' ' ' <"$work/disorderfs.log"))"
            built=$clone
        fi
    else
        echo "not varied: the file order (disorderfs, with FUSE's /dev/fuse, not found)"
    fi
    echo "== the second build, in $built, varied: $said"
    local varied=("${as[@]}" env "${env[@]}" "${clock[@]}")
    (
        cd "$built"
        umask 077
        for preset in $presets; do
            case $preset in
            deb-*)
                "${varied[@]}" cmake --workflow --preset "$preset" ;;
            *)
                "${varied[@]}" cmake --preset "$preset" -DBUILD_TESTING=OFF
                "${varied[@]}" cmake --build --preset "$preset"
                "${varied[@]}" cmake --build --preset "$preset-archive" ;;
            esac
        done
    ) >"$work/rebuild.log" 2>&1 || { tail -n 30 "$work/rebuild.log"; die "the second build failed"; }
    second=$built
}

if [ "$compare_only" = false ]; then
    unset SOURCE_DATE_EPOCH
    rebuild "$work/a-deeper-folder/of-a-second-clone-whose-path-is-longer/decomment-extremum"
fi

# The files of each release folder, as the SHA256SUMS of the first build lists them.
first_trees=$(build_trees "$first")
second_trees=$(build_trees "$second")
if [ "$compare_only" = true ]; then
    presets=$(cd "$first_trees" && ls ./*/SHA256SUMS 2>/dev/null | sed 's|^\./||; s|/SHA256SUMS$||') || true
fi
[ -n "$presets" ] || die "no release folder with a SHA256SUMS in $first_trees"
for dir in $presets; do
    for trees in "$first_trees" "$second_trees"; do
        if ! (cd "$trees/$dir" && sha256sum --quiet -c SHA256SUMS); then
            fail "$dir/SHA256SUMS does not hold in $trees"
        fi
    done
    for name in SHA256SUMS $(awk '{ print $2 }' "$first_trees/$dir/SHA256SUMS"); do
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
finish "every release file is the same, byte for byte, from both builds"
