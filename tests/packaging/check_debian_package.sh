#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Checks the Debian source and binary packages that the workflow of this machine's .deb built, as a
# distribution builds them (dpkg-buildpackage -us -uc in the unpacked source archive, beside it as
# the .orig.tar.gz: cmake/deb/Build.cmake), in build/deb-<architecture>/dpkg/:
#   - lintian finds no error and no warning in them (the .changes);
#   - the .deb installs and holds what it should, and purges (check_install.sh).
# The install changes the machine, so it runs only in CI (CI=true) or with --yes; without either,
# one line says it was left out. The package's autopkgtest runs in a root with autopkgtest alone
# (check_fresh_root.sh), and the second build, for reproducibility, with the nocheck profile
# (check_reproducible.sh).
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

command -v lintian >/dev/null || die "lintian not found (Debian: lintian)"
folder=$(native_deb "$top")
deb=$(package_file "$top" "decomment-extremum_.*_$(dpkg --print-architecture)\\.deb" ".deb")
changes=$(ls "$folder"/dpkg/decomment-extremum_*.changes 2>/dev/null) ||
    die "no .changes in $folder/dpkg/: run cmake --workflow --preset $(basename "$folder") first"
[ "$(echo "$changes" | wc -l)" -eq 1 ] || die "more than one .changes in $folder/dpkg/: $changes"
# The .deb of the release folder is the one that the .changes lists.
cmp -s "$deb" "$folder/dpkg/$(basename "$deb")" ||
    die "$(basename "$deb") of $folder is not the one that dpkg-buildpackage made in $folder/dpkg/"
grep -q ' [^ ]*\.dsc$' "$changes" || die "$(basename "$changes") lists no source package"

echo "== lintian --fail-on error,warning $(basename "$changes")"
lintian --fail-on error,warning "$changes" || die "lintian reports errors or warnings"

if [ "$install" != true ]; then
    echo "skipped: installing the .deb changes this machine; it runs when CI=true, or with --yes"
    exit 0
fi
"$here/check_install.sh" --yes --deb "$deb" "$top"
echo "the Debian packages pass lintian, and the .deb installs and purges"
