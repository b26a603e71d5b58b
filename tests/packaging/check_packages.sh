#!/usr/bin/env bash
# Checks what a user gets: an install from the build tree, the .deb and the .tar.gz of the package
# workflow, and the Windows .zip when the windows workflow has made it.
#   tests/packaging/check_packages.sh [source directory]
# Run after `cmake --workflow --preset default`, `--preset package` and, for the .zip, `--preset windows`.
set -euo pipefail
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' "$top/CMakeLists.txt" | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The two programs in bin on the typical examples, byte for byte.
check_programs() {
    local bin=$1 what=$2 got
    got=$(printf 'x = 1; /* note */ y = 2;\n' | "$bin/decomment" | od -An -c)
    [ "$got" = "$(printf 'Input: Output: x = 1;  y = 2;\n' | od -An -c)" ] ||
        fail "$what: decomment printed$got"
    got=$("$bin/extremum" -s 4 -2 9 | od -An -c)
    [ "$got" = "$(printf 'The smallest number is -2\n' | od -An -c)" ] ||
        fail "$what: extremum printed$got"
}

# The files a Unix install must hold below root.
check_tree() {
    local root=$1 what=$2 file
    for file in bin/decomment bin/extremum share/man/man1/decomment.1.gz \
        share/man/man1/extremum.1.gz share/doc/decomment-extremum/copyright; do
        [ -f "$root/$file" ] || fail "$what: no $file"
    done
    for file in decomment extremum; do
        [ -f "$root/share/man/man1/$file.1.gz" ] || continue
        gzip -dc "$root/share/man/man1/$file.1.gz" | groff -man -Tutf8 -P-bou 2>/dev/null |
            grep -q "^NAME" || fail "$what: the $file manual page does not format"
    done
}

echo "== cmake --install into a temporary prefix"
cmake --install "$top/build/default" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix" "install"
check_programs "$work/prefix/bin" "install"

echo "== the .deb"
deb="$top/build/package/decomment-extremum_${version}_amd64.deb"
if [ -f "$deb" ]; then
    dpkg-deb -x "$deb" "$work/deb"
    check_tree "$work/deb/usr" "deb"
    check_programs "$work/deb/usr/bin" "deb"
    dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "deb: no computed dependency on libc6"
    if command -v lintian >/dev/null; then
        lintian --fail-on error "$deb" 2>/dev/null || fail "deb: lintian reports errors"
    fi
else
    fail "no $deb"
fi

echo "== the .tar.gz"
tgz="$top/build/package/decomment-extremum-${version}-Linux.tar.gz"
if [ -f "$tgz" ]; then
    mkdir "$work/tgz"
    tar -xzf "$tgz" -C "$work/tgz"
    check_tree "$work/tgz/decomment-extremum-${version}-Linux" "tar.gz"
    check_programs "$work/tgz/decomment-extremum-${version}-Linux/bin" "tar.gz"
else
    fail "no $tgz"
fi

zip="$top/build/windows/decomment-extremum-${version}-win64.zip"
if [ -f "$zip" ]; then
    echo "== the .zip"
    mkdir "$work/zip"
    (cd "$work/zip" && cmake -E tar xf "$zip")
    root="$work/zip/decomment-extremum-${version}-win64"
    [ -f "$root/README.md" ] || fail "zip: no README.md"
    for program in decomment extremum; do
        if [ -f "$root/bin/$program.exe" ]; then
            cmake -DEXE="$root/bin/$program.exe" -DOBJDUMP=x86_64-w64-mingw32-objdump -DHARDENED=ON \
                -P "$top/tests/windows/check_pe.cmake" >/dev/null || fail "zip: $program.exe"
        else
            fail "zip: no bin/$program.exe"
        fi
    done
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures package checks failed" >&2
    exit 1
fi
echo "the install and the packages hold what they should"
