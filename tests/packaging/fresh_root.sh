# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Fresh minimal Debian roots, for the checks that try what a user of a release runs. Each script
# that needs them sources this file after lib.sh, as root, and calls roots_begin first:
#   . "$(dirname "$0")/fresh_root.sh"; roots_begin
# minimal_root makes one root of a suite (bookworm, trixie) with mmdebstrap --variant=minbase;
# fresh_root copies it for each use, with a clone of the sources (a minimal root has no git) and
# /proc, /dev and /dev/pts mounted; in_root runs commands in the clone there, and done_root unmounts
# and removes a root. Every root goes at exit.

# roots_begin: the folder of the roots, in /var/tmp, which goes at exit with every root in it.
roots_begin() {
    [ "$(id -u)" = 0 ] || die "fresh roots are mounted and entered with chroot: run as root"
    local tool
    for tool in mmdebstrap:mmdebstrap git:git mountpoint:util-linux; do
        command -v "${tool%%:*}" >/dev/null || die "${tool%%:*} not found (Debian: ${tool#*:})"
    done
    root_work=$(mktemp -d /var/tmp/fresh-roots.XXXXXX)
    trap remove_roots EXIT
}

# minimal_root <suite>: the minimal root of the suite, made once, as a tarball in the roots' folder
# (a script that makes roots at once makes each suite's first).
minimal_root() {
    [ ! -f "$root_work/$1.tar" ] || return 0
    # The Acquire::Check-* settings of this machine's apt, where it has them: a snapshot of the
    # archive, as some machines use, has Release files whose validity has run out.
    local aptopts=() line
    while IFS= read -r line; do
        aptopts+=("--aptopt=$line")
    done < <(apt-config dump | grep -E '^Acquire::Check-(Valid-Until|Date) ' || true)
    echo "== mmdebstrap --variant=minbase $1" >&2
    mmdebstrap --quiet --variant=minbase "${aptopts[@]}" "$1" "$root_work/$1.partial.tar" \
        >"$root_work/mmdebstrap-$1.log" 2>&1 ||
        { tail -n 20 "$root_work/mmdebstrap-$1.log"; die "mmdebstrap $1 failed"; }
    mv "$root_work/$1.partial.tar" "$root_work/$1.tar"
}

# fresh_root <suite> <name> <git repository> [folder]: a new root from the suite's minimal one (or
# from another tarball of the roots' folder, <suite>-<kind>.tar, given as <suite>-<kind>), with
# a clone of the repository's checked-out commit in the folder (/src unless given), the machine's
# /proc, /dev and /dev/pts mounted and a /dev/shm of its own; prints its path. in_root runs in that folder.
fresh_root() {
    local root="$root_work/${1%%-*}-$2" folder=${4:-/src}
    [ -f "$root_work/$1.tar" ] || minimal_root "$1"
    mkdir "$root"
    tar -xf "$root_work/$1.tar" -C "$root"
    mkdir -p "$(dirname "$root$folder")"
    git clone -q --no-hardlinks "$3" "$root$folder"
    echo "$folder" >"$root.folder"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # dpkg writes without syncing each file: a root lives for one run, and many install at once.
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    # A shared memory of the root's own, open to every user (sem_open: faketime, Wine).
    mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
    echo "$root"
}

# in_root <root> <commands>: runs the commands with bash in the root's clone, as root, in a clean
# environment without a terminal.
in_root() {
    chroot "$1" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -euo pipefail -c "cd $(cat "$1.folder") && $2" </dev/null
}

# root_clone <root>: the clone's folder, seen from this machine.
root_clone() {
    echo "$1$(cat "$1.folder")"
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
    for point in $(awk -v root="$root/" 'index($2, root) == 1 { print $2 }' /proc/mounts | sort -r); do
        umount "$point" || umount -l "$point" || true
    done
    if grep -q " $root/" /proc/mounts; then
        echo "left in place, still mounted: $root" >&2
        return 1
    fi
}

# done_root <root>: unmounts the root and removes it.
done_root() {
    unmount_root "$1"
    rm -rf --one-file-system "$1" "$1.folder"
}

remove_roots() {
    [ -n "${root_work:-}" ] && [ -d "$root_work" ] || return 0
    local root kept=false
    for root in "$root_work"/*/; do
        [ ! -d "$root" ] || unmount_root "${root%/}" || kept=true
    done
    if [ "$kept" = false ]; then
        rm -rf --one-file-system "$root_work"
    fi
}
