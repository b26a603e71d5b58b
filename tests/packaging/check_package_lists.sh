#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The lists of Debian packages that stand outside .ci/packages.txt agree with its default line: the
# README's install line (in its first sh block) names exactly those packages, and the packages that
# the Debian package's tests need, its build dependencies for the tests alone (<!nocheck>) and the
# Depends of its autopkgtest (less @), are among them.
#   tests/packaging/check_package_lists.sh [source directory]
set -euo pipefail
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
. "$(dirname "$0")/lib.sh"
default=$(packages_of "$top" default | tr ' ' '\n' | grep . | sort -u)
[ -n "$default" ] || die ".ci/packages.txt gives no packages for default"

readme=$(awk '/^```sh$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$top/README.md" |
    sed -n 's/.*apt-get install -y \(.*\)$/\1/p' | tr ' ' '\n' | grep . | sort -u)
[ -n "$readme" ] || die "README.md's first sh block installs no package"
[ "$readme" = "$default" ] ||
    die "README.md's install line names other packages than default's line of .ci/packages.txt:" \
        "$(diff <(echo "$default") <(echo "$readme") | sed -n 's/^\([<>]\) /\1/p' | tr '\n' ' ')"

autopkgtest=$(awk '/^Depends:/ { inside = 1; next } inside && /^ / { print; next } { inside = 0 }' \
    "$top/debian/tests/control" | tr -d ' ,' | grep -vx '@' | sort -u)
for package in $(test_dependencies "$top") $autopkgtest; do
    grep -qx "$package" <<<"$default" ||
        die "the Debian package's tests need $package, which default's line of .ci/packages.txt" \
            "does not name"
done
echo "the README and the Debian package's tests name default's packages of .ci/packages.txt"
