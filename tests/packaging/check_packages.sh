#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Checks what a user gets: an install from the build tree, and every package that the release
# presets make (release_presets, lib.sh): the .deb of each architecture, the static tarballs and
# the Windows .zip and .msi files. Each preset's folder must hold the SHA256SUMS that its workflow writes,
# which lists every release file made there; a folder without one, or with no package in it, fails.
# With RELEASE_SIGNING_KEY set, as the workflows had it, each folder's SHA256SUMS.asc must be a
# signature of that key that gpgv accepts; without it, no folder may hold one.
# The programs of other processors run under the emulator that their build tree recorded, and
# their ELF files are read by its readelf. --only names what to check instead of all: a release
# preset's packages, or the install of default.
#   tests/packaging/check_packages.sh [--build <folder of the build trees>] [--only <preset>]...
#       [source directory]
# Run after the default workflow and every release workflow (or those given with --only).
set -euo pipefail
build=""
only=""
while [ $# -gt 0 ]; do
    case $1 in
    --build) build=${2:?--build takes a folder}; shift 2 ;;
    --only) only="$only ${2:?--only takes a preset}"; shift 2 ;;
    *) break ;;
    esac
done
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
. "$(dirname "$0")/lib.sh"
build=${build:-$(build_trees "$top")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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

# The files a Unix install must hold below root: the programs, the manual pages, and the files
# named after them (the README and the LICENSE, or those of a tarball).
check_tree() {
    local root=$1 what=$2 file
    shift 2
    for file in bin/decomment bin/extremum share/man/man1/decomment.1.gz \
        share/man/man1/extremum.1.gz "$@"; do
        [ -f "$root/$file" ] || fail "$what: no $file"
    done
    for file in decomment extremum; do
        [ -f "$root/share/man/man1/$file.1.gz" ] || continue
        gzip -dc "$root/share/man/man1/$file.1.gz" | groff -man -Tutf8 -P-cbou 2>/dev/null |
            grep -q "^NAME" || fail "$what: the $file manual page does not format"
    done
}

# wanted <preset>: whether to check it.
wanted() {
    [ -z "$only" ] || [[ " $only " == *" $1 "* ]]
}

# check_install: the default build tree's install, into a temporary prefix.
check_install() {
    echo "== cmake --install into a temporary prefix"
    if ! cmake --install "$build/default" --prefix "$work/prefix" >/dev/null; then
        fail "no install from $build/default"
        return
    fi
    check_tree "$work/prefix" "install" share/doc/decomment-extremum/README.md \
        share/doc/decomment-extremum/LICENSE
    # The Debian files are the packages' alone.
    local file
    for file in share/doc/decomment-extremum/copyright \
        share/doc/decomment-extremum/changelog.Debian.gz share/lintian; do
        [ ! -e "$work/prefix/$file" ] || fail "install: $file is there, which only a .deb holds"
    done
    check_programs "$work/prefix/bin" "install"
}

# check_deb <file> <readelf> [emulator...]: a .deb of dynamically linked programs, whose Depends
# must name the package of every shared library that its programs need.
check_deb() {
    local deb=$1 readelf=$2 arch deb_version dir multiarch program library owner depends
    shift 2
    arch=$(dpkg-deb -f "$deb" Architecture)
    deb_version=$(dpkg-deb -f "$deb" Version)
    [[ $deb_version == "$version"-* ]] || fail "$arch deb: its Version, $deb_version, is not of $version"
    dir="$work/deb-$arch"
    dpkg-deb -x "$deb" "$dir"
    check_sums "$deb"
    check_tree "$dir/usr" "$arch deb" share/doc/decomment-extremum/copyright
    grep -q '^License: Expat$' "$dir/usr/share/doc/decomment-extremum/copyright" ||
        fail "$arch deb: the copyright file names no licence"
    check_programs "$dir/usr/bin" "$arch deb" "$@"
    # The package that owns each library, as dpkg knows it for that architecture.
    multiarch=$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
    depends=" $(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/[,|]/ /g') "
    for program in "$dir"/usr/bin/*; do
        for library in $("$readelf" -dW "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
            owner=$(dpkg -S "*/$multiarch/$library" 2>/dev/null |
                sed -n "s|^\([^:, ]*\)[^ ]* /.*/$multiarch/$library\$|\1|p" | head -n 1)
            if [ -z "$owner" ]; then
                fail "$arch deb: no installed package of $arch holds $library, which $(basename "$program") needs"
            elif [[ $depends != *" $owner "* ]]; then
                fail "$arch deb: Depends does not name $owner, whose $library $(basename "$program") needs:$depends"
            fi
        done
    done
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
    # grep reads all its input here: with pipefail, grep -q would leave the writer to die of
    # SIGPIPE after a match, and the failing pipeline would hide the very finding.
    for program in "$root"/bin/*; do
        if "$readelf" -lW "$program" | grep INTERP >/dev/null; then
            fail "$name: $program is not static"
        fi
        if "$readelf" -SW "$program" | grep '\.symtab' >/dev/null; then
            fail "$name: $program is not stripped"
        fi
        # musl, not glibc: no GNU ABI note, no glibc symbol version.
        if "$readelf" -nW "$program" | grep 'NT_GNU_ABI_TAG' >/dev/null; then
            fail "$name: $program carries a GNU ABI note"
        fi
        if strings "$program" | grep 'GLIBC_' >/dev/null; then
            fail "$name: $program names a glibc symbol version"
        fi
    done
}

# check_zip <file> <preset>: a .zip of the Windows programs, checked by the PE check with what its
# build expects of them.
check_zip() {
    local zip=$1 preset=$2 name root file page program
    name=$(basename "$zip" .zip)
    mkdir "$work/$name"
    (cd "$work/$name" && cmake -E tar xf "$zip")
    root="$work/$name/$name"
    check_sums "$zip"
    # The texts with CR LF line ends for Windows' editors, the manual pages as HTML.
    for file in README.md LICENSE THIRD-PARTY-NOTICES.txt; do
        if [ ! -f "$root/$file" ]; then
            fail "$name: no $file"
        elif [ "$(grep -c $'\r$' "$root/$file")" -ne "$(wc -l <"$root/$file")" ]; then
            fail "$name: $file has lines that do not end in CR LF"
        fi
    done
    for page in decomment extremum; do
        grep -q '<html' "$root/$page.html" 2>/dev/null || fail "$name: no $page.html"
    done
    for program in decomment extremum; do
        if [ -f "$root/bin/$program.exe" ]; then
            cmake -DEXE="$root/bin/$program.exe" \
                -DEXPECT="$build/$preset/tests/windows/windows.$program.pe_image.expect.cmake" \
                -P "$top/tests/windows/check_pe.cmake" >/dev/null || fail "$name: $program.exe"
        else
            fail "$name: no bin/$program.exe"
        fi
    done
}

# check_signature <folder>: with RELEASE_SIGNING_KEY set, as the workflows had it, gpgv with that
# key's public half alone accepts the folder's SHA256SUMS.asc; without it, the folder holds none.
check_signature() {
    local folder=$1 preset
    preset=$(basename "$folder")
    if [ -z "${RELEASE_SIGNING_KEY:-}" ]; then
        [ ! -e "$folder/SHA256SUMS.asc" ] ||
            fail "$preset: SHA256SUMS.asc is there, but RELEASE_SIGNING_KEY names no key"
        return
    fi
    if [ ! -f "$work/key.gpg" ]; then
        gpg --batch --export "$RELEASE_SIGNING_KEY" >"$work/key.gpg" 2>/dev/null ||
            die "gpg cannot export the key of RELEASE_SIGNING_KEY (Debian: gnupg)"
    fi
    if [ ! -f "$folder/SHA256SUMS.asc" ]; then
        fail "$preset: no SHA256SUMS.asc, though RELEASE_SIGNING_KEY names a key"
    elif ! gpgv --keyring "$work/key.gpg" "$folder/SHA256SUMS.asc" "$folder/SHA256SUMS" \
        >"$work/gpgv.log" 2>&1; then
        fail "$preset: gpgv refuses SHA256SUMS.asc: $(tr '\n' ' ' <"$work/gpgv.log")"
    fi
}

# cache_value <CMakeCache.txt> <name>: a variable of the build tree's cache, a list as words.
cache_value() {
    sed -n "s/^$2:[A-Z]*=//p" "$1" | tr ';' ' '
}

presets=$(release_presets "$top")
[ -n "$presets" ] || fail "CMakePresets.json names no release preset"
for preset in $only; do
    [ "$preset" = default ] || [[ " $(echo "$presets" | tr '\n' ' ') " == *" $preset "* ]] ||
        die "--only $preset: no such release preset (CMakePresets.json)"
done
# Every build tree to check must be there first: without one, it stops at once, naming the
# workflow of each that is missing.
if wanted default && [ ! -f "$build/default/cmake_install.cmake" ]; then
    fail "default: no build tree in $build/default/: run cmake --workflow --preset default first"
fi
for preset in $presets; do
    if wanted "$preset" && [ ! -f "$build/$preset/SHA256SUMS" ]; then
        fail "$preset: no SHA256SUMS in $build/$preset/: run cmake --workflow --preset $preset first"
    fi
done
[ "$failures" -eq 0 ] || die "nothing was checked, for want of those build trees"

if wanted default; then
    check_install
fi
for preset in $presets; do
    wanted "$preset" || continue
    sums="$build/$preset/SHA256SUMS"
    version=$(build_version "$build/$preset")
    [ -n "$version" ] || { fail "$preset: no version in $build/$preset/CMakeCache.txt"; continue; }
    packages=0
    # The build tree that made the programs: the preset's own, or the one dpkg-buildpackage used.
    cache="$build/$preset/CMakeCache.txt"
    for made_by in "$build/$preset"/dpkg/*/obj-*/CMakeCache.txt; do
        [ ! -f "$made_by" ] || cache=$made_by
    done
    readelf=$(cache_value "$cache" CMAKE_READELF)
    emulator=$(cache_value "$cache" TEST_LAUNCHER)
    emulator=${emulator:-$(cache_value "$cache" CMAKE_CROSSCOMPILING_EMULATOR)}
    # The folder holds the release files of this build alone, each of this version.
    for file in "$build/$preset"/decomment-extremum[-_]*.{deb,tar.gz,zip,msi,spdx}; do
        [ -e "$file" ] || continue
        grep -q "  $(basename "$file")\$" "$sums" ||
            fail "$preset: $(basename "$file") lies in $build/$preset, but SHA256SUMS does not list it"
    done
    while read -r _ name; do
        file="$build/$preset/$name"
        [[ $name == *"$version"* ]] || fail "$preset: $name is not of the version $version"
        case $name in
        *.deb)
            echo "== $name"
            # shellcheck disable=SC2086 # the emulator's words
            check_deb "$file" "${readelf:-readelf}" $emulator ;;
        decomment-extremum-"$version"-linux-*.tar.gz)
            echo "== $name"
            # shellcheck disable=SC2086 # the emulator's words
            check_tarball "$file" "${readelf:-readelf}" $emulator ;;
        *.zip)
            echo "== $name"
            check_zip "$file" "$preset" ;;
        *.msi)
            # The installer's tables, install, upgrade and removal are the installer tests' own
            # (tests/installer), run by its workflow on these files.
            echo "== $name"
            check_sums "$file" ;;
        decomment-extremum-"$version".tar.gz | *.spdx)
            # The source archive and the bill of materials: check_sums checks them with each package.
            continue ;;
        *)
            fail "$preset: $name is of no known kind of package" ;;
        esac
        packages=$((packages + 1))
    done <"$sums"
    [ "$packages" -gt 0 ] || fail "$preset: SHA256SUMS lists no package"
    check_signature "$build/$preset"
done

if [ -n "$only" ]; then
    finish "what$only made holds what it should"
else
    finish "the install and the packages hold what they should"
fi
