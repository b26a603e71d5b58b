#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Whether apt can meet debian/control's build dependencies for each cross .deb (the deb-*
# workflows of another architecture than this machine's) without removing a package of the
# machine: apt-get build-dep --simulate --no-remove -a <architecture> -Pcross, the profile the deb
# target builds with, which needs no root. A tool that runs on the build machine must be marked
# :native (or be Multi-Arch: foreign), or apt looks for the target's. An architecture that dpkg does
# not know here is skipped, with a line that says so; when every one is, the check says "skipped"
# and exits 0.
#   tests/packaging/check_build_deps.sh [source directory]
set -euo pipefail
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
. "$(dirname "$0")/lib.sh"
native=$(dpkg --print-architecture)
architectures=$(release_presets "$top" | sed -n 's/^deb-//p' | grep -vx "$native" || true)
[ -n "$architectures" ] || die "CMakePresets.json names no deb-* workflow of another architecture"
checked=0
for architecture in $architectures; do
    if ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
        echo "skipped $architecture: dpkg knows no $architecture here (dpkg --add-architecture" \
            "$architecture, then apt-get update)"
        continue
    fi
    mapfile -t options < <(build_dep_options "deb-$architecture")
    if ! result=$(apt-get build-dep --simulate --no-remove "${options[@]}" "$top" 2>&1); then
        fail "apt-get build-dep --no-remove ${options[*]} cannot meet debian/control's build" \
            "dependencies: $(grep -E 'Depends:|^E:' <<<"$result" | sed 's/^ *//' | tr '\n' ' ')"
    fi
    checked=$((checked + 1))
done
[ "$checked" -gt 0 ] || { echo "skipped: no cross architecture is known to dpkg here"; exit 0; }
finish "apt can meet the build dependencies of the cross .deb files ($(echo $architectures))"
