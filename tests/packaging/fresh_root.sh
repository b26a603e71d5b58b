# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Fresh minimal Debian roots, for the checks that try what a user of a release runs. Each script
# that needs them sources this file after lib.sh, as root:
#   . "$(dirname "$0")/fresh_root.sh"; fresh_roots <suite> <source directory>
# fresh_roots makes one root of the suite (bookworm, trixie) with mmdebstrap --variant=minbase;
# fresh_root copies it for each use, with a clone of the sources in /src (a minimal root has no
# git) and /proc, /dev and /dev/pts mounted; in_root runs commands there, and done_root unmounts
# and removes a root. Every root goes at exit.

# fresh_roots <suite> <source directory>: the minimal root of the suite, made once, in a folder
# of /var/tmp that goes at exit.
fresh_roots() {
    root_suite=$1
    root_sources=$2
    [ "$(id -u)" = 0 ] || die "fresh roots are mounted and entered with chroot: run as root"
    local tool line
    for tool in mmdebstrap:mmdebstrap git:git mountpoint:util-linux; do
        command -v "${tool%%:*}" >/dev/null || die "${tool%%:*} not found (Debian: ${tool#*:})"
    done
    root_work=$(mktemp -d "/var/tmp/fresh-root-$root_suite.XXXXXX")
    trap remove_roots EXIT
    # The Acquire::Check-* settings of this machine's apt, where it has them: a snapshot of the
    # archive, as some machines use, has Release files whose validity has run out.
    local aptopts=()
    while IFS= read -r line; do
        aptopts+=("--aptopt=$line")
    done < <(apt-config dump | grep -E '^Acquire::Check-(Valid-Until|Date) ' || true)
    echo "== mmdebstrap --variant=minbase $root_suite"
    mmdebstrap --quiet --variant=minbase "${aptopts[@]}" "$root_suite" "$root_work/minbase.tar" \
        >"$root_work/mmdebstrap.log" 2>&1 ||
        { tail -n 20 "$root_work/mmdebstrap.log"; die "mmdebstrap $root_suite failed"; }
}

# fresh_root <name>: a new root from the minimal one, with a clone of the sources in /src and the
# machine's file systems mounted; prints its path.
fresh_root() {
    local root="$root_work/$1"
    mkdir "$root"
    tar -xf "$root_work/minbase.tar" -C "$root"
    git clone -q --no-hardlinks "$root_sources" "$root/src"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    echo "$root"
}

# in_root <root> <commands>: runs the commands with bash in /src of the root, as root, in a clean
# environment without a terminal.
in_root() {
    chroot "$1" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -euo pipefail -c "cd /src && $2" </dev/null
}

# unmount_root <root>: what was mounted in it, innermost first, after what a run left behind in it
# (a wineserver lingers a few seconds). A root with anything still mounted is left in place, so
# that nothing of the machine's /dev goes with it.
unmount_root() {
    local root=$1 point process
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

# done_root <root>: unmounts the root and removes it.
done_root() {
    unmount_root "$1"
    rm -rf --one-file-system "$1"
}

remove_roots() {
    local root kept=false
    for root in "$root_work"/*/; do
        [ ! -d "$root" ] || unmount_root "${root%/}" || kept=true
    done
    if [ "$kept" = false ]; then
        rm -rf --one-file-system "$root_work"
    fi
}
