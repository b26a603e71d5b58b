#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The lists of Debian packages outside .ci/packages.txt agree with it: the README's install line
# (in its first sh block) names exactly default's packages, and its install for the plain build
# those of the plain check; the packages that the Debian package's tests need, its build
# dependencies for the tests alone (<!nocheck>) and the Depends of its autopkgtest (less @), are
# among default's; and every other package that debian/control or an apt-get install of docs/
# names is on some line of the file.
#   tests/packaging/check_package_lists.sh [source directory]
set -euo pipefail
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
. "$(dirname "$0")/lib.sh"
words() {
    tr ' ' '\n' | grep . | sort -u || true
}
default=$(packages_of "$top" default | words)
[ -n "$default" ] || die ".ci/packages.txt gives no packages for default"
all=$(suite_packages "$top" bookworm; suite_packages "$top" trixie)

# same <what> <packages> <line's name> <line's packages>: the two lists name the same packages.
same() {
    [ "$2" = "$4" ] || die "$1 names other packages than $3's line of .ci/packages.txt:" \
        "$(diff <(echo "$4") <(echo "$2") | sed -n 's/^\([<>]\) /\1/p' | tr '\n' ' ')"
}
readme=$(awk '/^```sh$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$top/README.md" |
    sed -n 's/.*apt-get install -y \(.*\)$/\1/p' | words)
[ -n "$readme" ] || die "README.md's first sh block installs no package"
same "README.md's install line" "$readme" default "$default"
plain=$(sed -n 's/.*(`sudo apt-get install -y \([^`]*\)`).*/\1/p' "$top/README.md" | words)
[ -n "$plain" ] || die "README.md gives no install line for the plain build"
same "README.md's install line for the plain build" "$plain" plain \
    "$(check_packages_of "$top" plain | words)"

autopkgtest=$(awk '/^Depends:/ { inside = 1; next } inside && /^ / { print; next } { inside = 0 }' \
    "$top/debian/tests/control" | tr -d ' ,' | grep -vx '@' | sort -u)
for package in $(test_dependencies "$top") $autopkgtest; do
    grep -qx "$package" <<<"$default" ||
        die "the Debian package's tests need $package, which default's line of .ci/packages.txt" \
            "does not name"
done

# Every build dependency, less its qualifiers (debhelper-compat is debhelper's), and every package
# of a docs' apt-get install.
build_depends=$(awk '/^Build-Depends:/ { inside = 1; next } inside && /^ / { print $1; next }
    { inside = 0 }' "$top/debian/control" | sed 's/[:,].*//; s/^debhelper-compat$/debhelper/')
docs=$(cat "$top"/docs/*.md | sed -n 's/.*apt-get install -y \([^`]*\).*/\1/p' | words)
for package in $build_depends $docs; do
    grep -qx "$package" <<<"$all" ||
        die "$package, of debian/control or docs/, is on no line of .ci/packages.txt"
done
echo "the README, docs/ and the Debian package name the packages of .ci/packages.txt"
