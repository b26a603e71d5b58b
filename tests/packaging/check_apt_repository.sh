#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The signed apt repository as a user meets it (build/apt-repository/, from the apt-repository
# workflow), in a fresh minimal root of each Debian release (fresh_root.sh beside this file), as a
# file: source set up as the README says, with its key in /etc/apt/keyrings:
#   1. apt-get update and apt-get install decomment-extremum; the programs work;
#   2. the repository of a later release (a clone with tools/release.sh's version bump, its .deb
#      files built without their tests, signed by the same key), changed after signing in each of
#      three ways, must be refused with apt's own message, and the installed version stays: a
#      Packages index changed, an InRelease signed by another key, a .deb changed;
#   3. the later release's repository as it was made upgrades it with apt-get upgrade.
#   tests/packaging/check_apt_repository.sh [--suite bookworm|trixie]... [source directory]
# Run as root, after the deb-* workflows and the apt-repository workflow, with the
# RELEASE_SIGNING_KEY (and GNUPGHOME) that signed them, which signs the later release too.
set -euo pipefail
suites=()
while [ $# -gt 0 ]; do
    case $1 in
    --suite) suites+=("${2:?--suite takes bookworm or trixie}"); shift 2 ;;
    *) break ;;
    esac
done
[ ${#suites[@]} -gt 0 ] || suites=(bookworm trixie)
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
name=decomment-extremum
repo=$(build_trees "$top")/apt-repository
[ -f "$repo/dists/stable/InRelease" ] && [ -f "$repo/$name.asc" ] ||
    die "no signed repository in $repo: run cmake --workflow --preset apt-repository with" \
        "RELEASE_SIGNING_KEY set first"
[ -n "${RELEASE_SIGNING_KEY:-}" ] ||
    die "RELEASE_SIGNING_KEY names no key: the later release's repository is signed with it"
for tool in gpg:gnupg gpgv:gpgv git:git dch:devscripts; do
    command -v "${tool%%:*}" >/dev/null || die "${tool%%:*} not found (Debian: ${tool#*:})"
done
work=$(mktemp -d)
cleanup() {
    [ -z "${root_work:-}" ] || remove_roots
    rm -rf "$work"
}
trap cleanup EXIT

echo "== the later release's repository, from a clone with a version bump"
version=$(build_version "$(build_trees "$top")/apt-repository-tree")
[ -n "$version" ] || die "no version in $(build_trees "$top")/apt-repository-tree/CMakeCache.txt"
later=${version%.*}.$((${version##*.} + 1))
git clone -q "$top" "$work/later"
(
    cd "$work/later"
    bash tools/release.sh "$later" "$(date -u +%F)" "The later release of the repository's check."
    for preset in $(release_presets . | grep '^deb-'); do
        DEB_BUILD_OPTIONS=nocheck cmake --workflow --preset "$preset"
    done
    cmake --workflow --preset apt-repository
) >"$work/later.log" 2>&1 || { tail -n 30 "$work/later.log"; die "the later release's repository"; }
later_repo=$(build_trees "$work/later")/apt-repository

# The three changes after signing, each a copy of the later repository.
copy_later() {
    rm -rf "$work/$1"
    cp -a "$later_repo" "$work/$1"
    echo "$work/$1"
}
changed=$(copy_later packages_changed)
index="$changed/dists/stable/main/binary-$(dpkg --print-architecture)"
sed -i 's/^Description: .*/Description: a description changed after signing/' "$index/Packages"
gzip -9nf --keep "$index/Packages"
other=$(copy_later other_key)
mkdir -m 700 "$work/other-gnupg"
GNUPGHOME="$work/other-gnupg" throwaway_key "another key <another@example.invalid>" >/dev/null
(cd "$other/dists/stable" && rm -f InRelease Release.gpg &&
    GNUPGHOME="$work/other-gnupg" gpg --batch --quiet --digest-algo SHA512 --clearsign \
        --output InRelease Release &&
    GNUPGHOME="$work/other-gnupg" gpg --batch --quiet --digest-algo SHA512 --armor \
        --detach-sign --output Release.gpg Release)
deb_changed=$(copy_later deb_changed)
for deb in "$deb_changed"/pool/main/*/"$name"/*.deb; do
    printf 'changed after signing' >>"$deb"
done

# The README's sources file, with the repository's address in place of the published one.
sources=$(awk '/^```text$/ { inside = 1; text = ""; next }
    inside && /^```$/ { inside = 0; if (text ~ /Signed-By:/) { printf "%s", text; exit } next }
    inside { text = text $0 "\n" }' "$top/README.md")
grep -q '^URIs: ' <<<"$sources" || die "README.md gives no sources file with URIs: and Signed-By:"
sources=$(sed 's|^URIs: .*|URIs: file:/srv/repository|' <<<"$sources")
keyring=$(sed -n 's/^Signed-By: //p' <<<"$sources")

. "$here/fresh_root.sh"
for suite in "${suites[@]}"; do
    fresh_roots "$suite" "$top"
    trap cleanup EXIT
    root=$(fresh_root apt)
    mkdir -p "$root/srv" "$root$(dirname "$keyring")"
    cp -a "$repo" "$root/srv/repository"
    cp "$repo/$name.asc" "$root$keyring"
    printf '%s\n' "$sources" >"$root/etc/apt/sources.list.d/$name.sources"
    echo "== $suite: apt-get install $name from the repository"
    in_root "$root" "apt-get update
apt-get install -y $name
test \"\$(printf 'a/*b*/c\n' | decomment)\" = 'Input: Output: ac'
test \"\$(extremum -l 3 9 4)\" = 'The largest number is 9'" >"$work/$suite-install.log" 2>&1 ||
        { tail -n 30 "$work/$suite-install.log"; die "$suite: the install from the repository fails"; }
    installed() {
        chroot "$root" dpkg-query -W -f='${Version}' "$name"
    }
    # refused <what> <repository> <apt's message>: apt refuses the repository, saying so, and
    # the installed version stays.
    refused() {
        rm -rf "$root/srv/repository"
        cp -a "$2" "$root/srv/repository"
        echo "== $suite: apt refuses the later repository with $1"
        if in_root "$root" 'apt-get update -o APT::Update::Error-Mode=any && apt-get upgrade -y' \
            >"$work/$suite-$1.log" 2>&1; then
            fail "$suite: apt took the later repository with $1"
        elif ! grep -E "$3" "$work/$suite-$1.log" >"$work/said"; then
            fail "$suite: apt refused the later repository with $1, but not with '$3':" \
                "$(tail -n 8 "$work/$suite-$1.log")"
        else
            head -n 2 "$work/said" | sed 's/^/   apt: /'
        fi
        [ "$(installed)" = "$version-1" ] ||
            fail "$suite: after the refused repository with $1, $name is at $(installed)"
    }
    refused "a Packages index changed after signing" "$changed" "Hash Sum mismatch|unexpected size"
    refused "an InRelease signed by another key" "$other" \
        "NO_PUBKEY|Missing key|is not signed|signatures? (couldn't be|were invalid)"
    refused "a .deb changed after signing" "$deb_changed" "Hash Sum mismatch|unexpected size"
    rm -rf "$root/srv/repository"
    cp -a "$later_repo" "$root/srv/repository"
    echo "== $suite: apt-get upgrade to $later from the later repository"
    in_root "$root" 'apt-get update && apt-get upgrade -y' >"$work/$suite-upgrade.log" 2>&1 ||
        { tail -n 30 "$work/$suite-upgrade.log"; fail "$suite: the upgrade fails"; }
    [ "$(installed)" = "$later-1" ] || fail "$suite: after the upgrade, $name is at $(installed)"
    done_root "$root"
    remove_roots
    root_work=""
done
finish "apt installs from the repository, upgrades to $later, and refuses each change after" \
    "signing, in fresh roots of ${suites[*]}"
