#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Checks what a user gets: an install from the build tree, the .deb of each architecture, the static
# tarballs, and the Windows .zip, each when its workflow has made it (the install and the amd64 .deb
# always). The programs of other processors run under qemu.
#   tests/packaging/check_packages.sh [source directory]
# Run after the default and package workflows and, for the rest, package-arm64, package-armhf,
# linux-static, linux-arm64, linux-armv7, linux-i686, linux-s390x, windows and windows-i686.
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

# The SHA256SUMS beside a package must hold for it, for the source archive and for the bill of
# materials, which must name the package.
check_sums() {
    local package=$1 dir
    dir=$(dirname "$package")
    (cd "$dir" && grep -q "  $(basename "$package")\$" SHA256SUMS &&
        grep -q "  decomment-extremum-${version}\.tar\.gz\$" SHA256SUMS &&
        grep -q '\.spdx$' SHA256SUMS && sha256sum --quiet -c SHA256SUMS) ||
        fail "$(basename "$package"): SHA256SUMS does not hold, or lacks a file"
    grep -q "^PackageFileName: $(basename "$package")\$" "$dir"/*.spdx ||
        fail "$(basename "$package"): the bill of materials does not name it"
}

# The two programs in bin on the typical examples, byte for byte; the words after what start them
# (an emulator).
check_programs() {
    local bin=$1 what=$2 got
    shift 2
    got=$(printf 'x = 1; /* note */ y = 2;\n' | "$@" "$bin/decomment" | od -An -c)
    [ "$got" = "$(printf 'Input: Output: x = 1;  y = 2;\n' | od -An -c)" ] ||
        fail "$what: decomment printed$got"
    got=$("$@" "$bin/extremum" -s 4 -2 9 | od -An -c)
    [ "$got" = "$(printf 'The smallest number is -2\n' | od -An -c)" ] ||
        fail "$what: extremum printed$got"
}

# The files a Unix install must hold below root: the programs, the manual pages, and the files
# named after them (the Debian copyright file, or the README of a tarball).
check_tree() {
    local root=$1 what=$2 file
    shift 2
    for file in bin/decomment bin/extremum share/man/man1/decomment.1.gz \
        share/man/man1/extremum.1.gz "$@"; do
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
check_tree "$work/prefix" "install" share/doc/decomment-extremum/copyright
check_programs "$work/prefix/bin" "install"

# check_deb <file> <architecture> [emulator...]: a .deb of dynamically linked programs.
check_deb() {
    local deb=$1 arch=$2 dir
    shift 2
    dir="$work/deb-$arch"
    dpkg-deb -x "$deb" "$dir"
    check_sums "$deb"
    check_tree "$dir/usr" "$arch deb" share/doc/decomment-extremum/copyright
    grep -q '^License: Expat$' "$dir/usr/share/doc/decomment-extremum/copyright" ||
        fail "$arch deb: the copyright file names no licence"
    check_programs "$dir/usr/bin" "$arch deb" "$@"
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "$arch deb: wrong architecture"
    dpkg-deb -f "$deb" Depends | grep -q '^libc6 (>= 2\.[0-9]*)$' ||
        fail "$arch deb: the dependency on libc6 is $(dpkg-deb -f "$deb" Depends)"
    if command -v lintian >/dev/null; then
        lintian --fail-on error,warning "$deb" 2>/dev/null || fail "$arch deb: lintian reports errors"
    else
        fail "lintian not found (Debian: lintian): the .deb files are not checked"
    fi
}

# check_tarball <file> <readelf> [emulator...]: a tarball of static programs.
check_tarball() {
    local tgz=$1 readelf=$2 name root program
    shift 2
    name=$(basename "$tgz" .tar.gz)
    mkdir "$work/$name"
    tar -xzf "$tgz" -C "$work/$name"
    root="$work/$name/$name"
    check_sums "$tgz"
    check_tree "$root" "$name" README.md LICENSE THIRD-PARTY-NOTICES.txt
    check_programs "$root/bin" "$name" "$@"
    for program in "$root"/bin/*; do
        if "$readelf" -lW "$program" | grep -q INTERP; then
            fail "$name: $program is not static"
        fi
        if "$readelf" -SW "$program" | grep -q '\.symtab'; then
            fail "$name: $program is not stripped"
        fi
        # musl, not glibc: no GNU ABI note, no glibc symbol version.
        if "$readelf" -nW "$program" | grep -q 'NT_GNU_ABI_TAG'; then
            fail "$name: $program carries a GNU ABI note"
        fi
        if strings "$program" | grep -q 'GLIBC_'; then
            fail "$name: $program names a glibc symbol version"
        fi
    done
}

echo "== the amd64 .deb"
deb="$top/build/package/decomment-extremum_${version}_amd64.deb"
if [ -f "$deb" ]; then
    check_deb "$deb" amd64
else
    fail "no $deb"
fi

# The cross-built .deb files: the build folder, Debian's architecture, the emulator and the cross
# sysroot whose loader and C library it runs the programs with.
for package in "package-arm64 arm64 qemu-aarch64-static /usr/aarch64-linux-gnu" \
    "package-armhf armhf qemu-arm-static /usr/arm-linux-gnueabihf"; do
    read -r folder arch emulator sysroot <<<"$package"
    deb="$top/build/$folder/decomment-extremum_${version}_$arch.deb"
    if [ -f "$deb" ]; then
        echo "== the $arch .deb"
        check_deb "$deb" "$arch" "$emulator" -L "$sysroot"
    fi
done

# The static tarballs: the build folder, the processor's word in the name, the target's readelf and
# the emulator that runs its programs, if any.
for tarball in "linux-static x86_64 readelf" \
    "linux-arm64 aarch64 aarch64-linux-gnu-readelf qemu-aarch64-static" \
    "linux-armv7 armv7 arm-linux-gnueabihf-readelf qemu-arm-static" \
    "linux-i686 i686 i686-linux-gnu-readelf" \
    "linux-s390x s390x s390x-linux-gnu-readelf qemu-s390x-static"; do
    read -r folder processor readelf emulator <<<"$tarball"
    tgz="$top/build/$folder/decomment-extremum-${version}-linux-$processor.tar.gz"
    if [ -f "$tgz" ]; then
        echo "== the $processor tarball"
        check_tarball "$tgz" "$readelf" ${emulator:+"$emulator"}
    fi
done

# The .zip files: the build folder and the word for the width in the name.
for package in "windows win64" "windows-i686 win32"; do
    read -r folder width <<<"$package"
    zip="$top/build/$folder/decomment-extremum-${version}-$width.zip"
    [ -f "$zip" ] || continue
    echo "== the $width .zip"
    mkdir "$work/$width"
    (cd "$work/$width" && cmake -E tar xf "$zip")
    root="$work/$width/decomment-extremum-${version}-$width"
    check_sums "$zip"
    # The texts with CR LF line ends for Windows' editors, the manual pages as HTML.
    for file in README.md LICENSE THIRD-PARTY-NOTICES.txt; do
        if [ ! -f "$root/$file" ]; then
            fail "$width zip: no $file"
        elif [ "$(grep -c $'\r$' "$root/$file")" -ne "$(wc -l <"$root/$file")" ]; then
            fail "$width zip: $file has lines that do not end in CR LF"
        fi
    done
    for page in decomment extremum; do
        grep -q '<html' "$root/$page.html" 2>/dev/null || fail "$width zip: no $page.html"
    done
    for program in decomment extremum; do
        if [ -f "$root/bin/$program.exe" ]; then
            cmake -DEXE="$root/bin/$program.exe" \
                -DEXPECT="$top/build/$folder/tests/windows/$program.pe_image.expect.cmake" \
                -P "$top/tests/windows/check_pe.cmake" >/dev/null || fail "$width zip: $program.exe"
        else
            fail "$width zip: no bin/$program.exe"
        fi
    done
done

if [ "$failures" -gt 0 ]; then
    echo "$failures package checks failed" >&2
    exit 1
fi
echo "the install and the packages hold what they should"
