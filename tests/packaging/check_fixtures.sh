#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The package checks that install packages, on fixtures that must fail them, each with its own
# message: check_install.sh on this machine's .deb less one manual page, check_packages.sh on it
# with a Depends that names no package and on a tarball of its glibc programs, and
# check_debian_package.sh on the packages with a .deb less its copyright file. The first installs
# and purges a package, so this runs in CI (CI=true) or with --yes, as root, after
# `cmake --workflow --preset deb-<this machine's architecture>`.
#   tests/packaging/check_fixtures.sh [--yes] [source directory]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
if [ "${1:-}" = "--yes" ]; then
    shift
else
    refuse_unless_ci "check_fixtures.sh installs and purges a package on this machine"
fi
top=$(cd "${1:-$here/../..}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# must_fail <message> <command>...: the command fails, and what it prints matches the message, as
# the fixtures' wrapper of the test suites judges it.
must_fail() {
    cmake "-DMESSAGE=$1" -P "$here/../common/expect_failure.cmake" -- "${@:2}" ||
        fail "$(basename "$2") did not fail its fixture with \"$1\""
}

echo "== check_install.sh on the .deb less extremum's manual page"
deb=$(package_file "$top" "decomment-extremum_.*_$(dpkg --print-architecture)\\.deb" ".deb")
dpkg-deb -R "$deb" "$work/package"
rm "$work/package/usr/share/man/man1/extremum.1.gz"
sed -i '/extremum\.1\.gz$/d' "$work/package/DEBIAN/md5sums"
dpkg-deb --root-owner-group -b "$work/package" "$work/lacking.deb" >/dev/null
must_fail "dpkg -L lists other files" "$here/check_install.sh" --yes --deb "$work/lacking.deb" "$top"

echo "== check_packages.sh on the release folder of the .deb, whose Depends names no package"
folder=$(basename "$(native_deb "$top")")
mkdir -p "$work/builds/$folder"
cp "$(dirname "$deb")"/SHA256SUMS "$(dirname "$deb")"/*.spdx "$(dirname "$deb")"/*-[0-9.]*.tar.gz \
    "$work/builds/$folder/"
cp "$(dirname "$deb")/CMakeCache.txt" "$work/builds/$folder/"
dpkg-deb -R "$deb" "$work/undepending"
sed -i '/^Depends:/d' "$work/undepending/DEBIAN/control"
dpkg-deb --root-owner-group -b "$work/undepending" "$work/builds/$folder/$(basename "$deb")" >/dev/null
(cd "$work/builds/$folder" && sha256sum ./*.deb ./*.tar.gz | sed 's|  \./|  |' >SHA256SUMS.new &&
    grep '\.spdx$' SHA256SUMS >>SHA256SUMS.new && mv SHA256SUMS.new SHA256SUMS)
must_fail "Depends does not name libc6" "$here/check_packages.sh" --build "$work/builds" \
    --only "$folder" "$top"

echo "== check_packages.sh on a tarball whose programs are the .deb's, linked against glibc"
preset=$(release_presets "$top" | grep '^linux-' | head -n 1)
release="decomment-extremum-$(build_version "$(dirname "$deb")")-$preset"
mkdir -p "$work/glibc/$preset" "$work/glibc-tree/$release/share/man"
dpkg-deb -x "$deb" "$work/glibc-deb"
cp -r "$work/glibc-deb/usr/bin" "$work/glibc-tree/$release/"
cp -r "$work/glibc-deb/usr/share/man/man1" "$work/glibc-tree/$release/share/man/"
cp "$top/README.md" "$top/LICENSE" "$work/glibc-tree/$release/"
touch "$work/glibc-tree/$release/THIRD-PARTY-NOTICES.txt"
tar -czf "$work/glibc/$preset/$release.tar.gz" -C "$work/glibc-tree" "$release"
cp "$(dirname "$deb")/CMakeCache.txt" "$work/glibc/$preset/"
(cd "$work/glibc/$preset" && sha256sum "$release.tar.gz" >SHA256SUMS)
must_fail "names a glibc symbol version" "$here/check_packages.sh" --build "$work/glibc" \
    --only "$preset" "$top"

echo "== check_debian_package.sh on the Debian packages, the .deb less its copyright file"
built="$(build_trees "$work/source")/$folder"
mkdir -p "$built/dpkg"
cp "$(dirname "$deb")"/SHA256SUMS "$(dirname "$deb")"/CMakeCache.txt "$built/"
cp "$(dirname "$deb")"/dpkg/decomment-extremum_* "$built/dpkg/"
dpkg-deb -R "$deb" "$work/uncopyrighted"
rm "$work/uncopyrighted/usr/share/doc/decomment-extremum/copyright"
sed -i '/decomment-extremum\/copyright$/d' "$work/uncopyrighted/DEBIAN/md5sums"
dpkg-deb --root-owner-group -b "$work/uncopyrighted" "$built/dpkg/$(basename "$deb")" >/dev/null
cp "$built/dpkg/$(basename "$deb")" "$built/"
must_fail "lintian reports errors or warnings" "$here/check_debian_package.sh" "$work/source"

finish "the install and Debian package checks fail their fixtures"
