#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# A newcomer's first build, on a fresh minimal Debian of a release (fresh_root.sh beside this file
# makes the roots): in a root of the suite, as root (chroot), the README's plain build with only
# g++, make and cmake installed, and the README's two build commands as the README gives them, less
# the sudo that it says root leaves out. Then, for
#   bookworm (Debian 12, the default): the Debian package built with the nocheck profile, where
#     nothing but its build dependencies is installed, and its autopkgtest, where nothing but
#     autopkgtest is;
#   trixie (Debian 13): in the same root, the Debian source and binary packages built with that
#     release's debhelper and checked by its lintian (check_debian_package.sh, from the source
#     archive that this machine's .deb workflow wrote), and the default workflow once more with CMake 4
#     from trixie-backports; then, in a root with autopkgtest alone, the autopkgtest of the .deb
#     that this machine's .deb workflow built.
# With --all, each workflow of .ci/packages.txt (every workflow preset must have its line), each in
# a fresh root of its own with only the Debian packages of default's line, its own and its after=
# workflow's (a deb-* root: lintian too, and then apt-get build-dep as docs/building.md has it),
# and check_packages.sh on the release files that a release workflow made there (the static
# tarball of this machine's processor after the release steps of docs/building.md, which then must
# refuse an uncommitted change); the roots run one for each four cores at once. With --workflow,
# that one workflow alone, in a fresh root of the suite with the packages of its line, and its
# release files built twice there (check_reproducible.sh); they come back, with the build's CMake
# cache, into build/<workflow>/ here, for check_packages.sh: so a release that needs a newer Debian
# than this machine's is built, tested and checked.
#   tests/packaging/check_fresh_root.sh [--suite bookworm|trixie] [--all | --workflow <name>]
#       [source directory]
# Run as root, on a machine that reaches Debian's archive. It takes the commit that is checked out;
# for trixie, after `cmake --workflow --preset deb-<this machine's architecture>`.
set -euo pipefail
suite=bookworm
all=false
workflow=""
while [ $# -gt 0 ]; do
    case $1 in
    --suite) suite=${2:?--suite takes bookworm or trixie}; shift 2 ;;
    --all) all=true; shift ;;
    --workflow) workflow=${2:?--workflow takes a workflow preset}; shift 2 ;;
    *) break ;;
    esac
done
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/fresh_root.sh"
case $suite in
bookworm | trixie) ;;
*) die "--suite takes bookworm or trixie, not $suite" ;;
esac
if [ -n "$workflow" ]; then
    package_line "$top" workflow "$workflow" >/dev/null ||
        die ".ci/packages.txt has no line for the workflow $workflow"
fi
# The workflows of .ci/packages.txt, for --all; a workflow preset without its line would go
# untried.
if [ "$all" = true ]; then
    workflows=$(workflows_of "$top")
    for preset in $(cd "$top" && cmake --list-presets=workflow | sed -n 's/^  "\([^"]*\)".*/\1/p'); do
        [[ " $(echo $workflows) " == *" $preset "* ]] ||
            die "the workflow preset $preset has no line in .ci/packages.txt"
    done
fi
if [ "$suite" = trixie ] && [ -z "$workflow" ]; then
    # What this machine's .deb workflow wrote: the source archive and the Debian 12 .deb.
    deb=$(package_file "$top" "decomment-extremum_.*_$(dpkg --print-architecture)\\.deb" ".deb")
fi
# The README's build commands: the first sh block, each line less a leading sudo.
readme_commands=$(awk '/^```sh$/ { inside = 1; next } inside && /^```$/ { exit } inside' \
    "$top/README.md" | sed 's/^sudo //; s/&& sudo /\&\& /g')
[ -n "$readme_commands" ] || die "README.md holds no sh block"

# The README's plain build: its second sh block, each line less a leading sudo.
plain_commands=$(awk '/^```sh$/ { block++; inside = block == 2; next } inside && /^```$/ { exit }
    inside' "$top/README.md" | sed 's/^sudo //')
echo "$plain_commands" | grep -q '^cmake -S ' || die "README.md's second sh block is no plain build"

# The plain build's packages, of its line in .ci/packages.txt: g++, make and cmake.
plain_packages=$(check_packages_of "$top" plain)
# plain <root>: with nothing installed but g++, make and cmake, the README's plain build configures,
# builds and installs without a warning; bin/ holds the two programs, and the install the programs,
# their pages, the README and the LICENSE, and nothing of Debian's.
plain() {
    echo "== the README's plain build, in a fresh $suite root with only $plain_packages:"
    echo "$plain_commands" | sed 's/^/   /'
    in_root "$1" "apt-get update
apt-get install -y --no-install-recommends $plain_packages" >"$work/plain-install.log" 2>&1 ||
        { tail -n 40 "$work/plain-install.log"; die "$plain_packages do not install"; }
    in_root "$1" "$plain_commands" >"$work/plain.log" 2>&1 ||
        { tail -n 40 "$work/plain.log"; die "the README's plain build failed in a fresh root"; }
    ! grep -n -i 'warning' "$work/plain.log" || die "the plain build printed a warning"
    [ "$(ls "$1/src/build/bin" | tr '\n' ' ')" = "decomment extremum " ] ||
        die "build/bin holds more than the programs: $(ls "$1/src/build/bin" | tr '\n' ' ')"
    sort "$1/src/build/install_manifest.txt" >"$work/plain.installed"
    diff - "$work/plain.installed" >"$work/plain.diff" <<'LIST' ||
/usr/local/bin/decomment
/usr/local/bin/extremum
/usr/local/share/doc/decomment-extremum/LICENSE
/usr/local/share/doc/decomment-extremum/README.md
/usr/local/share/man/man1/decomment.1.gz
/usr/local/share/man/man1/extremum.1.gz
LIST
        die "the plain install put other files in place: $(cat "$work/plain.diff")"
    "$1/usr/local/bin/extremum" -l 3 9 2 | grep -qx 'The largest number is 9' ||
        die "the installed extremum does not run"
    plain_is_optimised "$1/src/build" "$1/usr/local/bin"
}

# plain_is_optimised <build tree> <folder of the installed programs>: the plain build compiled each
# program with -O2 or more, and the installed programs call the fortified functions, which
# _FORTIFY_SOURCE gives only to an optimised build.
plain_is_optimised() {
    local program flags
    command -v objdump >/dev/null || die "objdump not found (Debian: binutils): it reads the programs"
    for program in decomment extremum; do
        flags=$(sed -n 's/^CXX_FLAGS = //p' "$1/$program/CMakeFiles/$program.dir/flags.make" 2>/dev/null)
        [[ " $flags " =~ \ -O[23]\  ]] ||
            die "the plain build compiled $program without -O2 or more: ${flags:-no flags.make}"
        objdump -T "$2/$program" | grep '__[a-z]*_chk' >/dev/null ||
            die "the installed $program calls no fortified function"
    done
}

fresh_roots "$suite" "$top"
work=$root_work

# architectures_of <packages...>: the architectures that the packages of another one (name:arch) need
# dpkg to know.
architectures_of() {
    echo "$@" | grep -o ':[a-z0-9]*' | tr -d ':' | sort -u | tr '\n' ' ' || true
}

if [ -n "$workflow" ]; then
    packages="$(packages_of "$top" default) $(packages_of "$top" "$workflow")"
    root=$(fresh_root "$workflow")
    # A release signed here is signed there too, with the key imported into a GnuPG home there.
    signing=""
    if [ -n "${RELEASE_SIGNING_KEY:-}" ]; then
        packages="$packages gnupg"
        gpg --batch --export-secret-keys --armor "$RELEASE_SIGNING_KEY" >"$root/root/release-key.asc"
        signing="export RELEASE_SIGNING_KEY=$RELEASE_SIGNING_KEY GNUPGHOME=/root/release-gnupg
mkdir -m 700 /root/release-gnupg
gpg --batch --quiet --import /root/release-key.asc"
    fi
    echo "== the $workflow workflow, in a fresh $suite root with: $packages"
    in_root "$root" "for a in $(architectures_of "$packages"); do dpkg --add-architecture \$a; done
apt-get update
apt-get install -y $packages
$signing
cmake --workflow --preset $workflow
tests/packaging/check_reproducible.sh --only $workflow" >"$work/$workflow.log" 2>&1 ||
        { tail -n 40 "$work/$workflow.log"; die "the $workflow workflow fails in a fresh $suite root"; }
    grep -E '^[0-9]+% tests passed' "$work/$workflow.log" || die "the $workflow workflow ran no test"
    no_cmake_warning "$work/$workflow.log"
    grep '^same ' "$work/$workflow.log"
    made="$(build_trees "$root/src")/$workflow"
    brought="$(build_trees "$top")/$workflow"
    rm -rf "$brought"
    mkdir -p "$brought"
    cp "$made/SHA256SUMS" "$made/CMakeCache.txt" "$brought/"
    [ ! -f "$made/SHA256SUMS.asc" ] || cp "$made/SHA256SUMS.asc" "$brought/"
    while read -r _ name; do
        cp "$made/$name" "$brought/"
    done <"$made/SHA256SUMS"
    done_root "$root"
    echo "the $workflow workflow passes in a fresh $suite root; its release files are in build/$workflow/"
    exit 0
fi

# readme <root>: the README's commands in the root, which must run the tests and leave the
# programs where the README says.
readme() {
    echo "== the README's commands, in a fresh $suite root:"
    echo "$readme_commands" | sed 's/^/   /'
    in_root "$1" "$readme_commands" >"$work/readme.log" 2>&1 ||
        { tail -n 40 "$work/readme.log"; die "the README's commands failed in a fresh root"; }
    grep -E '^[0-9]+% tests passed' "$work/readme.log" || die "the README's commands ran no test"
    no_cmake_warning "$work/readme.log"
    local program
    for program in decomment extremum; do
        [ -x "$(build_trees "$1/src")/default/bin/$program" ] ||
            die "build/default/bin/$program is not there, where the README says"
    done
}

# autopkgtest_of <.deb>: the package's autopkgtest, in a root with autopkgtest alone: the tests'
# Depends must bring every tool and library they need.
autopkgtest_of() {
    echo "== autopkgtest of $(basename "$1"), in a fresh $suite root with autopkgtest alone"
    local root
    root=$(fresh_root autopkgtest)
    cp "$1" "$root/"
    in_root "$root" "apt-get update
apt-get install -y autopkgtest
autopkgtest /$(basename "$1") /src -- null" >"$work/autopkgtest.log" 2>&1 ||
        { tail -n 40 "$work/autopkgtest.log"; die "the autopkgtest fails in a fresh root"; }
    done_root "$root"
}

root=$(fresh_root plain)
plain "$root"
done_root "$root"
if [ "$suite" = bookworm ]; then
    root=$(fresh_root readme)
    readme "$root"
    done_root "$root"

    # The Debian package built without its tests, in a root with only the build dependencies that
    # the nocheck profile keeps: none of the tests' own may be there, and none may be needed.
    echo "== dpkg-buildpackage -Pnocheck, in a fresh root with the build dependencies it keeps"
    # debian/control's test dependencies, less groff-base, which debhelper brings (through man-db).
    test_only=$(test_dependencies "$top" | grep -vx groff-base | tr '\n' ' ')
    root=$(fresh_root nocheck)
    in_root "$root" 'apt-get update
apt-get install -y dpkg-dev
apt-get build-dep -y --no-remove -Pnocheck ./
for package in '"$test_only"'; do
    if dpkg-query -W -f="\${Status}" "$package" 2>/dev/null | grep -q "install ok installed"; then
        echo "$package is installed, though only the tests need it" >&2
        exit 1
    fi
done
DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -Pnocheck -us -uc -b
dpkg-deb -c ../decomment-extremum_*.deb | grep " ./usr/bin/decomment$" >/dev/null' \
        >"$work/nocheck.log" 2>&1 ||
        { tail -n 40 "$work/nocheck.log"; die "the Debian package does not build with -Pnocheck"; }
    mkdir "$work/debs"
    cp "$root"/decomment-extremum_*.deb "$work/debs/"
    done_root "$root"
    autopkgtest_of "$(ls "$work"/debs/decomment-extremum_*_"$(dpkg --print-architecture)".deb)"
else
    root=$(fresh_root readme)
    readme "$root"
    echo "== the Debian packages built with Debian 13's debhelper, and its lintian"
    folder=$(native_deb "$top")
    mkdir -p "$(build_trees "$root/src")/$(basename "$folder")"
    cp "$folder/SHA256SUMS" "$folder"/decomment-extremum-*.tar.gz \
        "$(build_trees "$root/src")/$(basename "$folder")/"
    in_root "$root" 'apt-get install -y dpkg-dev debhelper lintian autopkgtest
apt-get build-dep -y --no-remove ./
tests/packaging/check_debian_package.sh' >"$work/source-package.log" 2>&1 ||
        { tail -n 40 "$work/source-package.log"; die "the Debian packages fail on $suite"; }
    echo "== the default workflow with CMake 4, from trixie-backports"
    # trixie-backports from the mirror that the root's own lists name, in either form of list.
    in_root "$root" 'if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -i "s/^Suites: trixie /Suites: trixie trixie-backports /" /etc/apt/sources.list.d/debian.sources
else
    sed -n "s/^deb \([^ ]*\) trixie main\$/deb \1 trixie-backports main/p" /etc/apt/sources.list \
        >/etc/apt/sources.list.d/backports.list
fi
apt-get update
apt-get install -y -t trixie-backports cmake
cmake --version | grep "^cmake version 4\." >/dev/null
rm -rf '"$(build_trees .)"'/default
cmake --workflow --preset default' >"$work/cmake4.log" 2>&1 ||
        { tail -n 40 "$work/cmake4.log"; die "the default workflow fails with CMake 4"; }
    grep -E '^[0-9]+% tests passed' "$work/cmake4.log" || die "CMake 4's default workflow ran no test"
    no_cmake_warning "$work/cmake4.log"
    done_root "$root"
    autopkgtest_of "$deb"
fi
if [ "$all" != true ]; then
    exit 0
fi

default_packages=$(packages_of "$top" default)
releases=" $(release_presets "$top" | tr '\n' ' ') "
# The static tarball of this machine's processor is built after the release steps of
# docs/building.md, as a maintainer takes them: its install line for dch and its release command;
# the files must all be of the version that the command sets, and an uncommitted change must stop
# the release.
release_route=linux-$(uname -m)
release_install=$(sed -n 's/.*`\(apt-get install --no-install-recommends devscripts[^`]*\)`.*/\1/p' \
    "$top/docs/building.md" | head -n 1)
release_command=$(sed -n 's/^ *\(tools\/release\.sh .*\)$/\1/p' "$top/docs/building.md" | head -n 1)
release_version=$(echo "$release_command" | awk '{ print $2 }')
[ -n "$release_install" ] && [ -n "$release_version" ] ||
    die "docs/building.md gives no install line for devscripts or no tools/release.sh command"
# Each workflow builds and tests with every core, so on a small machine the roots take turns; a
# larger one runs a root for each four cores at once.
jobs=$(($(nproc) / 4))
[ "$jobs" -ge 1 ] || jobs=1
# run_workflow <workflow> <packages>: the workflow (after the one its line names) in a fresh root of
# its own with default's packages and the given ones, then, for a release workflow,
# check_packages.sh on what it made there; the root goes when it is done.
run_workflow() {
    local workflow=$1 packages=$2 after root check="" release="" build_dep=""
    after=$(attribute_of "$top" "$workflow" after)
    if [[ $releases == *" $workflow "* ]]; then
        check="tests/packaging/check_packages.sh --only $workflow"
    fi
    if [ "$workflow" = "$release_route" ]; then
        release="${release_install/install/install -y}
$release_command"
        check="$check
grep -qx 'CMAKE_PROJECT_VERSION:STATIC=$release_version' $(build_trees .)/$workflow/CMakeCache.txt
echo 'an uncommitted line' >>README.md
if cmake --build --preset $workflow-archive >/tmp/uncommitted.log 2>&1; then
    echo 'FAIL: the archive target packed a tree with an uncommitted README.md'; exit 1
fi
grep -A4 'tracked files differ from the last commit' /tmp/uncommitted.log | grep -q README.md"
    fi
    # A .deb's build dependencies come as docs/building.md has them come: apt-get build-dep, with
    # the cross profile for another architecture than the machine's.
    if [[ $workflow == deb-* ]]; then
        build_dep="apt-get build-dep -y --no-remove $(build_dep_options "$workflow" | tr '\n' ' ')./"
    fi
    root=$(fresh_root "$workflow")
    (
        set -x
        in_root "$root" "for a in $(architectures_of "$packages"); do dpkg --add-architecture \$a; done
apt-get update
apt-get install -y $default_packages $packages
$build_dep
$release
${after:+cmake --workflow --preset $after}
cmake --workflow --preset $workflow
$check"
    )
    done_root "$root"
}
declare -A started=() checked=()
for workflow in $workflows; do
    [ "$workflow" != default ] || continue
    packages=$(packages_of "$top" "$workflow")
    if [ "$packages" = - ]; then
        echo "not on Debian: $workflow (its line in .ci/packages.txt names no Debian package)"
        continue
    fi
    if [ "$(attribute_of "$top" "$workflow" fresh)" = no ]; then
        echo "not in a fresh root: $workflow (its line in .ci/packages.txt says fresh=no: it packs" \
            "what other workflows built)"
        continue
    fi
    only=$(attribute_of "$top" "$workflow" suite)
    if [ -n "$only" ] && [ "$only" != "$suite" ]; then
        echo "not on $suite: $workflow (its line in .ci/packages.txt says $only only)"
        continue
    fi
    after=$(attribute_of "$top" "$workflow" after)
    if [ -n "$after" ]; then
        packages="$packages $(packages_of "$top" "$after")"
    fi
    # check_packages.sh reads a .deb with lintian, which building one does not need.
    if [[ $workflow == deb-* ]]; then
        packages="$packages $(check_packages_of "$top" check_packages.sh)"
    fi
    if [[ $releases == *" $workflow "* ]]; then
        checked[$workflow]=", its release files checked by check_packages.sh"
    fi
    if [ "$workflow" = "$release_route" ]; then
        checked[$workflow]="${checked[$workflow]:-}, after the docs' release command to $release_version, which then refuses an uncommitted README.md"
    fi
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    echo "== the $workflow workflow, in a fresh $suite root with: $default_packages $packages"
    run_workflow "$workflow" "$packages" >"$work/$workflow.log" 2>&1 &
    started[$workflow]=$!
done
failed=0
for workflow in $workflows; do
    [ -n "${started[$workflow]:-}" ] || continue
    # no_cmake_warning stops the shell it runs in: here a subshell of its own.
    if wait "${started[$workflow]}" && (no_cmake_warning "$work/$workflow.log") >&2 &&
        grep -E '^[0-9]+% tests passed' "$work/$workflow.log" >/dev/null; then
        echo "pass: $workflow in a fresh $suite root${checked[$workflow]:-}"
    else
        echo "FAIL: $workflow in a fresh $suite root:" >&2
        tail -n 25 "$work/$workflow.log" | sed 's/^/    /' >&2 || true
        failed=$((failed + 1))
    fi
done
[ "$failed" -eq 0 ] || die "$failed workflows failed in a fresh $suite root with the packages the docs give them"
echo "every workflow of .ci/packages.txt passes in a fresh $suite root with the packages the docs give it"
