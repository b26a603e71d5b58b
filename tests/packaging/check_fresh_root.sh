#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# A newcomer's first build, on a fresh minimal Debian 12: mmdebstrap --variant=minbase bookworm
# into a folder, a clone of the sources copied in (a minimal root has no git), /proc, /dev and
# /dev/pts mounted, and then, as root inside it (chroot), the README's two build commands as the
# README gives them, less the sudo that it says root leaves out; then the Debian package built with
# the nocheck profile, where nothing but its build dependencies is installed, and its autopkgtest,
# where nothing but autopkgtest is. With --all, each
# workflow of the table in docs/building.md, each in a fresh root of its own with only the Debian
# packages of default's row and its own, the rows side by side. Every root is unmounted and removed
# afterwards.
#   tests/packaging/check_fresh_root.sh [--all] [source directory]
# Run as root, on a machine that reaches Debian's archive. It takes the commit that is checked out.
set -euo pipefail
all=false
if [ "${1:-}" = "--all" ]; then
    all=true
    shift
fi
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
. "$(dirname "$0")/lib.sh"
[ "$(id -u)" = 0 ] || die "check_fresh_root.sh mounts and chroots: run it as root"
for tool in mmdebstrap:mmdebstrap git:git mountpoint:util-linux; do
    command -v "${tool%%:*}" >/dev/null || die "${tool%%:*} not found (Debian: ${tool#*:})"
done

work=$(mktemp -d /var/tmp/fresh-root.XXXXXX)
# unmount <root>: what was mounted in it, innermost first. A root with anything still mounted is
# left in place rather than removed, so that nothing of the machine's /dev goes with it.
unmount() {
    local root=$1 point process
    # What a run left behind in the root (a wineserver lingers a few seconds) goes first.
    for process in /proc/[0-9]*; do
        if [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ]; then
            kill -KILL "${process#/proc/}" 2>/dev/null || true
        fi
    done
    for point in dev/pts dev proc; do
        if mountpoint -q "$root/$point"; then
            umount "$root/$point" || umount -l "$root/$point" || true
        fi
    done
    if grep -q " $root/" /proc/mounts; then
        echo "left in place, still mounted: $root" >&2
        return 1
    fi
}
cleanup() {
    local root kept=false
    for root in "$work"/*/; do
        [ ! -d "$root" ] || unmount "${root%/}" || kept=true
    done
    if [ "$kept" = false ]; then
        rm -rf --one-file-system "$work"
    fi
}
trap cleanup EXIT

# The Acquire::Check-* settings of this machine's apt, where it has them: a snapshot of the
# archive, as some machines use, has Release files whose validity has run out.
aptopts=()
while IFS= read -r line; do
    aptopts+=("--aptopt=$line")
done < <(apt-config dump | grep -E '^Acquire::Check-(Valid-Until|Date) ' || true)

echo "== mmdebstrap --variant=minbase bookworm"
mmdebstrap --quiet --variant=minbase "${aptopts[@]}" bookworm "$work/minbase.tar" \
    >"$work/mmdebstrap.log" 2>&1 || { tail -n 20 "$work/mmdebstrap.log"; die "mmdebstrap failed"; }

# fresh_root <name>: a new root from the minimal one, with a clone of the sources in /src and the
# machine's file systems mounted; prints its path.
fresh_root() {
    local root="$work/$1"
    mkdir "$root"
    tar -xf "$work/minbase.tar" -C "$root"
    git clone -q --no-hardlinks "$top" "$root/src"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    echo "$root"
}

# in_root <root> <command>: runs the command with bash in /src of the root, as root, in a clean
# environment without a terminal.
in_root() {
    chroot "$1" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -euo pipefail -c "cd /src && $2" </dev/null
}

# The README's build commands: the first sh block, each line less a leading sudo.
readme_commands=$(awk '/^```sh$/ { inside = 1; next } inside && /^```$/ { exit } inside' \
    "$top/README.md" | sed 's/^sudo //; s/&& sudo /\&\& /g')
[ -n "$readme_commands" ] || die "README.md holds no sh block"

echo "== the README's commands, in a fresh root:"
echo "$readme_commands" | sed 's/^/   /'
readme_root=$(fresh_root readme)
in_root "$readme_root" "$readme_commands" >"$work/readme.log" 2>&1 ||
    { tail -n 40 "$work/readme.log"; die "the README's commands failed in a fresh root"; }
grep -E '^[0-9]+% tests passed' "$work/readme.log" || die "the README's commands ran no test"
for program in decomment extremum; do
    [ -x "$readme_root/src/build/default/bin/$program" ] ||
        die "build/default/bin/$program is not there, where the README says"
done
unmount "$readme_root"
rm -rf --one-file-system "$readme_root"

# The Debian package built without its tests, in a root with only the build dependencies that the
# nocheck profile keeps: none of the tests' own may be there, and none may be needed.
echo "== dpkg-buildpackage -Pnocheck, in a fresh root with the build dependencies it keeps"
nocheck_root=$(fresh_root nocheck)
in_root "$nocheck_root" 'apt-get update
apt-get install -y dpkg-dev
apt-get build-dep -y -Pnocheck ./
for package in libgtest-dev libvterm-dev python3 strace; do
    if dpkg-query -W -f="\${Status}" "$package" 2>/dev/null | grep -q "install ok installed"; then
        echo "$package is installed, though only the tests need it" >&2
        exit 1
    fi
done
DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -Pnocheck -us -uc -b
dpkg-deb -c ../decomment-extremum_*.deb | grep -q " ./usr/bin/decomment$"' \
    >"$work/nocheck.log" 2>&1 ||
    { tail -n 40 "$work/nocheck.log"; die "the Debian package does not build with -Pnocheck"; }
mkdir "$work/debs"
cp "$nocheck_root"/decomment-extremum_*.deb "$work/debs/"
unmount "$nocheck_root"
rm -rf --one-file-system "$nocheck_root"

# That package's autopkgtest, in a root with autopkgtest alone: the tests' Depends must bring every
# tool and library they need.
echo "== autopkgtest of that package, in a fresh root with autopkgtest alone"
autopkgtest_root=$(fresh_root autopkgtest)
cp "$work"/debs/*.deb "$autopkgtest_root/"
in_root "$autopkgtest_root" 'apt-get update
apt-get install -y autopkgtest
autopkgtest /decomment-extremum_*.deb /src -- null' >"$work/autopkgtest.log" 2>&1 ||
    { tail -n 40 "$work/autopkgtest.log"; die "the autopkgtest fails in a fresh root"; }
unmount "$autopkgtest_root"
rm -rf --one-file-system "$autopkgtest_root"
if [ "$all" != true ]; then
    exit 0
fi

# Each row of docs/building.md's table: the workflow, and the Debian packages in its last column
# ("nothing more" than default's). A row with neither is not for Debian, and says so.
cell_of() {
    awk -F'|' -v row="\`$1\`" '$2 ~ "^ *" row " *$" { print $4 }' "$top/docs/building.md"
}
packages_of() {
    cell_of "$1" | grep -o '`[^`]*`' | tr -d '`' | tr '\n' ' ' || true
}
workflows=$(sed -n 's/^| `\([a-z0-9-]*\)` |.*/\1/p' "$top/docs/building.md")
default_packages=$(packages_of default)
declare -A started=()
for workflow in $workflows; do
    [ "$workflow" != default ] || continue
    packages=$(packages_of "$workflow")
    if [ -z "$packages" ] && ! cell_of "$workflow" | grep -q '^ *nothing more *$'; then
        echo "not on Debian: $workflow (its row names no Debian package)"
        continue
    fi
    (
        set -x
        root=$(fresh_root "$workflow")
        # A package of another architecture (name:arch) needs that architecture known to dpkg.
        architectures=$(echo "$packages" | grep -o ':[a-z0-9]*' | tr -d ':' | sort -u | tr '\n' ' ' ||
            true)
        commands="for a in $architectures; do dpkg --add-architecture \$a; done
apt-get update
apt-get install -y $default_packages $packages
cmake --workflow --preset $workflow"
        in_root "$root" "$commands"
    ) >"$work/$workflow.log" 2>&1 &
    started[$workflow]=$!
done
failed=0
for workflow in "${!started[@]}"; do
    if wait "${started[$workflow]}"; then
        echo "pass: $workflow, with $default_packages $(packages_of "$workflow")"
    else
        echo "FAIL: $workflow, with $default_packages $(packages_of "$workflow"):" >&2
        tail -n 25 "$work/$workflow.log" | sed 's/^/    /' >&2 || true
        failed=$((failed + 1))
    fi
done
[ "$failed" -eq 0 ] || die "$failed workflows failed in a fresh root with their row's packages"
echo "every workflow of docs/building.md passes in a fresh root with its row's packages"
