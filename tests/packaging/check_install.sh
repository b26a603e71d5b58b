#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Installs this machine's .deb with the package manager, as a user would, checks what it put in place,
# and purges it again. It changes the machine, so it runs only in CI (CI=true) or when asked.
#   tests/packaging/check_install.sh [--yes] [--deb <file>] [source directory]
# Run as root after `cmake --workflow --preset deb-<this machine's architecture>`, whose .deb it
# takes unless given another (check_debian_package.sh gives the .deb of its own source build).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
if [ "${1:-}" = "--yes" ]; then
    shift
else
    refuse_unless_ci "check_install.sh installs and purges a package on this machine"
fi
deb=""
if [ "${1:-}" = "--deb" ]; then
    deb=$(realpath "$2")
    shift 2
fi
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
if [ -z "$deb" ]; then
    deb=$(package_file "$top" "decomment-extremum_.*_$(dpkg --print-architecture)\\.deb" ".deb")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== apt-get install $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }

# The programs found on PATH, on the typical examples, byte for byte.
[ "$(command -v decomment)" = /usr/bin/decomment ] || fail "decomment is $(command -v decomment)"
[ "$(command -v extremum)" = /usr/bin/extremum ] || fail "extremum is $(command -v extremum)"
check_programs "" "from PATH"
for page in decomment extremum; do
    found=$(man -w "$page" 2>/dev/null) || found=""
    [ "$found" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page found '${found}'"
done

# Exactly what the package should hold.
# (dpkg-deb lists the root folder itself as "/.": it is no file of the package's.)
dpkg -L decomment-extremum | grep -vx '/\.' | sort >"$work/listed"
{
    cat <<'LIST'
/usr
/usr/bin
/usr/bin/decomment
/usr/bin/extremum
/usr/share
/usr/share/doc
/usr/share/doc/decomment-extremum
/usr/share/doc/decomment-extremum/README.md.gz
/usr/share/doc/decomment-extremum/changelog.Debian.gz
/usr/share/doc/decomment-extremum/copyright
/usr/share/man
/usr/share/man/man1
/usr/share/man/man1/decomment.1.gz
/usr/share/man/man1/extremum.1.gz
LIST
    # The lintian override of a first release, while debian/ has it.
    if [ -f "$top/debian/decomment-extremum.lintian-overrides" ]; then
        printf '%s\n' /usr/share/lintian /usr/share/lintian/overrides \
            /usr/share/lintian/overrides/decomment-extremum
    fi
} | sort >"$work/wanted"
diff "$work/wanted" "$work/listed" >"$work/diff" || fail "dpkg -L lists other files: $(cat "$work/diff")"
echo "dpkg -L decomment-extremum:"
sed 's/^/  /' "$work/listed"

echo "== apt-get purge decomment-extremum"
DEBIAN_FRONTEND=noninteractive apt-get purge -y decomment-extremum >"$work/purge.log" 2>&1 ||
    { cat "$work/purge.log"; exit 1; }
while read -r path; do
    # Shared folders such as /usr/share/man stay; what the package alone brought must go.
    case $path in
    /usr/bin/* | /usr/share/man/man1/* | /usr/share/doc/decomment-extremum* | \
        /usr/share/lintian/overrides/*)
        [ ! -e "$path" ] || fail "$path is still there after the purge" ;;
    esac
done <"$work/listed"
if dpkg-query -W -f='${Status}' decomment-extremum 2>/dev/null | grep -q 'install ok'; then
    fail "dpkg still has the package after the purge"
fi

finish "the package installs, works from PATH, and purges without a trace"
