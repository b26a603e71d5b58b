#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The signed apt repository as a user meets it (build/apt-repository/ of the apt-repository
# workflow, or the folder given with --repository), in a fresh minimal root of each Debian release
# (fresh_root.sh beside this file), as a file: source set up as the README says, with its key in
# /etc/apt/keyrings:
#   1. apt-get update and apt-get install decomment-extremum; the programs work;
#   2. the repository of a later release (--later: the apt-repository workflow's of a clone with
#      tools/release.sh's version bump, signed by the same key), changed after signing in each of
#      three ways, must be refused with apt's own message, and the installed version stays: a
#      Packages index changed, an InRelease signed by another key, a .deb changed;
#   3. the later release's repository as it was made upgrades it with apt-get upgrade.
#   tests/packaging/check_apt_repository.sh --later <folder> [--repository <folder>]
#       [--suite bookworm|trixie]... [source directory]
# Run as root, with gpg (Debian: gnupg), which signs one changed copy with a key of its own.
set -euo pipefail
suites=()
repo=""
later_repo=""
while [ $# -gt 0 ]; do
    case $1 in
    --suite) suites+=("${2:?--suite takes bookworm or trixie}"); shift 2 ;;
    --repository) repo=${2:?--repository takes a folder}; shift 2 ;;
    --later) later_repo=${2:?--later takes a folder}; shift 2 ;;
    *) break ;;
    esac
done
[ ${#suites[@]} -gt 0 ] || suites=(bookworm trixie)
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/fresh_root.sh"
name=decomment-extremum
repo=${repo:-$(build_trees "$top")/apt-repository}
for folder in "$repo" "$later_repo"; do
    [ -f "$folder/dists/stable/InRelease" ] && [ -f "$folder/$name.asc" ] ||
        die "no signed repository in '$folder': run cmake --workflow --preset apt-repository" \
            "with RELEASE_SIGNING_KEY set first (--later: in a clone with a later version)"
done
cmp -s "$repo/$name.asc" "$later_repo/$name.asc" ||
    die "the later repository is signed by another key than $repo"
command -v gpg >/dev/null || die "gpg not found (Debian: gnupg)"
# version_of <repository>: the package's version in its Packages index.
version_of() {
    sed -n 's/^Version: //p' "$1"/dists/stable/main/binary-"$(dpkg --print-architecture)"/Packages |
        head -n 1
}
version=$(version_of "$repo")
later=$(version_of "$later_repo")
dpkg --compare-versions "$later" gt "$version" ||
    die "the later repository holds $later, which is not later than $version"
work=$(mktemp -d)
cleanup() {
    remove_roots
    [ ! -d "$work/other-gnupg" ] || GNUPGHOME="$work/other-gnupg" gpgconf --kill gpg-agent || true
    rm -rf "$work"
}
trap cleanup EXIT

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

roots_begin
trap cleanup EXIT
for suite in "${suites[@]}"; do
    root=$(fresh_root "$suite" apt "$top")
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
        [ "$(installed)" = "$version" ] ||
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
    [ "$(installed)" = "$later" ] || fail "$suite: after the upgrade, $name is at $(installed)"
    done_root "$root"
done
finish "apt installs from the repository, upgrades to $later, and refuses each change after" \
    "signing, in fresh roots of ${suites[*]}"
