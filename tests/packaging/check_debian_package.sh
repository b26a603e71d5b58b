#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Builds the Debian source and binary packages as a distribution would: dpkg-buildpackage -us -uc
# in the unpacked source archive that the workflow of this machine's .deb wrote, which serves,
# renamed, as the .orig.tar.gz. It builds twice, in folders whose paths differ, and checks that
#   - the two builds give the same .deb files, byte for byte;
#   - lintian finds no error and no warning in the source and binary packages (the .changes);
#   - the .deb installs and holds what it should (check_install.sh);
#   - the autopkgtest (debian/tests) passes against the installed package.
# The last two change the machine, so they run only in CI (CI=true) or with --yes; without either,
# one line says they were left out.
#   tests/packaging/check_debian_package.sh [--yes] [source directory]
# Run as root after `cmake --workflow --preset deb-<this machine's architecture>`.
set -euo pipefail
install=false
if [ "${1:-}" = "--yes" ]; then
    install=true
    shift
elif [ "${CI:-}" = "true" ]; then
    install=true
fi
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

for tool in dpkg-buildpackage:dpkg-dev dh:debhelper lintian:lintian autopkgtest:autopkgtest; do
    command -v "${tool%%:*}" >/dev/null || die "${tool%%:*} not found (Debian: ${tool#*:})"
done
# The source archive that the workflow of this machine's .deb wrote beside it.
source_archive=$(package_file "$top" 'decomment-extremum-[0-9.]*\.tar\.gz' "source archive")
archive=$(basename "$source_archive")
upstream=${archive#decomment-extremum-}
upstream=${upstream%.tar.gz}

work=$(mktemp -d)
cleanup() {
    if [ "$install" = true ] && dpkg-query -W decomment-extremum >/dev/null 2>&1; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y decomment-extremum >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# build <folder>: the source and binary packages, made in folder.
build() {
    local dir=$1
    mkdir -p "$dir"
    cp "$source_archive" "$dir/decomment-extremum_$upstream.orig.tar.gz"
    tar -xzf "$dir/decomment-extremum_$upstream.orig.tar.gz" -C "$dir"
    echo "== dpkg-buildpackage -us -uc, in $dir"
    (cd "$dir/decomment-extremum-$upstream" && dpkg-buildpackage -us -uc) >"$dir.log" 2>&1 ||
        { tail -n 40 "$dir.log"; die "dpkg-buildpackage failed in $dir"; }
    grep -E '^[0-9]+% tests passed' "$dir.log" ||
        die "dpkg-buildpackage ran no tests in $dir (see $dir.log)"
    no_cmake_warning "$dir.log"
}
first="$work/a"
second="$work/a-second-folder-whose-path-is-longer"
build "$first"
build "$second"

echo "== the two builds give the same packages"
debs=$(cd "$first" && ls ./*.deb)
[ -n "$debs" ] || die "dpkg-buildpackage made no .deb"
for deb in $debs; do
    cmp -s "$first/$deb" "$second/$deb" || die "${deb#./} differs between the two builds"
    echo "same: ${deb#./}"
done

echo "== lintian --fail-on error,warning"
lintian --fail-on error,warning "$first"/*.changes || die "lintian reports errors or warnings"

if [ "$install" != true ]; then
    echo "skipped: installing the .deb and its autopkgtest change this machine;" \
        "they run when CI=true, or with --yes"
    exit 0
fi
deb=$(ls "$first"/decomment-extremum_*_"$(dpkg --print-architecture)".deb)
"$here/check_install.sh" --yes --deb "$deb" "$top"
echo "== autopkgtest $(basename "$deb") -- null"
autopkgtest "$deb" "$first/decomment-extremum-$upstream" -- null ||
    die "the autopkgtest failed against the installed package"
echo "the Debian packages build the same twice, pass lintian, install and pass their autopkgtest"
