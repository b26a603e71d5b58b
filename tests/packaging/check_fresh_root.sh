#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Every workflow and every check, as users and maintainers run them: each in a fresh minimal root
# of Debian 12 (bookworm) and of Debian 13 (trixie), made by fresh_root.sh beside this file, with
# only what the docs tell them to install. A Debian 13 root builds the commit checked out, in /src;
# a Debian 12 root builds the release commit that the docs' release steps make of it, to a version
# of another leading digit (tools/release.sh), cloned to a folder more than 100 characters deep.
# In a root of each release:
#   plain          the README's plain build, with g++, make and cmake alone: no warning, -O2, the
#                  install of the programs, their pages, the README and the LICENSE alone;
#   default        the README's commands, as the README gives them (less sudo), then the install
#                  of the build tree (check_packages.sh --only default); in Debian 13, the same
#                  build with Ninja too;
#   <workflow>     each workflow of .ci/packages.txt (one whose line says suite= in that release
#                  alone, such as sources) with the packages of default's line and its own (a
#                  deb-* one then apt-get build-dep --no-remove, as docs/building.md has it),
#                  and the workflow of an after= line after it, in the same root. Then the checks
#                  of what it made, each check's packages installed after the workflow ran: the
#                  release files (check_packages.sh --only), built once more with variations
#                  (check_reproducible.sh); for deb-amd64 the Debian packages with lintian, the
#                  install and purge and the fixtures of those checks (check_debian_package.sh,
#                  check_fixtures.sh); in the Debian 12 root of linux-x86_64, the version of the
#                  release commit in the files, and an uncommitted change that stops the package
#                  step;
#   nocheck        the amd64 .deb built once more, for reproducibility, with the nocheck profile,
#                  where nothing but the build dependencies that it keeps is installed;
#   autopkgtest    the .deb's autopkgtest, where nothing but autopkgtest is installed;
#   cmake4         (Debian 13) the default workflow with CMake 4, from trixie-backports;
#   apt-repository the signed apt repository of that release's deb-* workflows.
# The roots whose workflow takes default's line first (all but plain, default, nocheck and
# autopkgtest) start from a copy of one that installed it (image), and install their own line.
# Then, once: apt installs from the Debian 13 repository, upgrades to the Debian 12 one (of the
# later version), and refuses each change after signing, in roots of both releases
# (check_apt_repository.sh). The release files and the repositories are signed with a throwaway
# key of the run's own (RELEASE_SIGNING_KEY, where it names none).
# Roots that do not wait for each other run at once, one for each two processors (a machine of 2
# or 3 runs one at a time), each on processors of its own; --jobs sets the number. Each root's
# output goes to its own log; this script prints, for each, its headings, every CTest closing line
# and every check's verdict, and the end of the log of one that fails.
#   tests/packaging/check_fresh_root.sh [--suite bookworm|trixie]... [--only <root>]...
#       [--jobs <count>] [--keep <folder>] [source directory]
# --only runs the named roots (such as bookworm/win64 or win64, of both releases), and those they
# wait for. --keep keeps each root's log in <folder>/logs/ and the release files that each release
# workflow made in <folder>/<suite>/<workflow>/ (on Debian 12, the riscv64 tarball of a Debian 13
# root: --only trixie/linux-riscv64). Run as root, on a machine that reaches Debian's archive,
# with mmdebstrap, git and gpg.
set -euo pipefail
# A step that fails inside $(...) fails the function that it is in.
shopt -s inherit_errexit
suites=()
only=()
jobs=""
keep=""
while [ $# -gt 0 ]; do
    case $1 in
    --suite) suites+=("${2:?--suite takes bookworm or trixie}"); shift 2 ;;
    --only) only+=("${2:?--only takes a root}"); shift 2 ;;
    --jobs) jobs=${2:?--jobs takes a count}; shift 2 ;;
    --keep) keep=${2:?--keep takes a folder}; shift 2 ;;
    *) break ;;
    esac
done
[ ${#suites[@]} -gt 0 ] || suites=(bookworm trixie)
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/fresh_root.sh"
for suite in "${suites[@]}"; do
    case $suite in
    bookworm | trixie) ;;
    *) die "--suite takes bookworm or trixie, not $suite" ;;
    esac
done

# The README's commands: its first sh block, each line less a leading sudo; and its plain build,
# the second.
readme_commands=$(awk '/^```sh$/ { inside = 1; next } inside && /^```$/ { exit } inside' \
    "$top/README.md" | sed 's/^sudo //; s/&& sudo /\&\& /g')
[ -n "$readme_commands" ] || die "README.md holds no sh block"
plain_commands=$(awk '/^```sh$/ { block++; inside = block == 2; next } inside && /^```$/ { exit }
    inside' "$top/README.md" | sed 's/^sudo //')
echo "$plain_commands" | grep -q '^cmake -S ' || die "README.md's second sh block is no plain build"
# Every workflow preset must have its line in .ci/packages.txt, or it would go untried.
workflows=$(workflows_of "$top" | tr '\n' ' ')
for preset in $(presets_of "$top" workflow); do
    [[ " $workflows " == *" $preset "* ]] ||
        die "the workflow preset $preset has no line in .ci/packages.txt"
done
# The docs' release steps: the install line for dch, and the release command, whose version and
# day give way to the next version of another leading digit and to today, or to the day after the
# current release's where that is later, so that the new changelog entry is the newest.
release_install=$(sed -n 's/.*`\(apt-get install --no-install-recommends [^`]*devscripts[^`]*\)`.*/\1/p' \
    "$top/docs/building.md" | head -n 1)
release_command=$(sed -n 's/^ *\(tools\/release\.sh .*\)$/\1/p' "$top/docs/building.md" | head -n 1)
[ -n "$release_install" ] && [ -n "$release_command" ] ||
    die "docs/building.md gives no install line for devscripts or no tools/release.sh command"
current=$(sed -n 's/^    VERSION \([0-9.]*\)$/\1/p' "$top/CMakeLists.txt")
major=${current%%.*}
next=$((major + 1))
while [ "${next:0:1}" = "${major:0:1}" ]; do
    next=$((next + 1))
done
next=$next.0.0
epoch=$(sed -n 's/^set(PROJECT_RELEASE_EPOCH \([0-9]*\))$/\1/p' "$top/CMakeLists.txt")
day=$(date -u +%F)
[ "$(date -u -d "@$((epoch + 86400))" +%F)" \< "$day" ] || day=$(date -u -d "@$((epoch + 86400))" +%F)
read -r _ _ _ release_texts <<<"$release_command"
release_command="tools/release.sh $next $day $release_texts"
deep=/home/maintainer/src/of-a-release-with-another-leading-digit/in-a-folder-deeper-than-most
deep=$deep/decomment-extremum

# The processors this script may use, one a line.
allowed_cpus() {
    local part
    for part in $(sed -n 's/^Cpus_allowed_list:\s*//p' /proc/self/status | tr ',' ' '); do
        if [[ $part == *-* ]]; then
            seq "${part%-*}" "${part#*-}"
        else
            echo "$part"
        fi
    done
}
mapfile -t cpus < <(allowed_cpus)
[ -n "$jobs" ] || jobs=$((${#cpus[@]} / 2))
[ "$jobs" -ge 1 ] || jobs=1

roots_begin
work=$root_work
if [ -n "$keep" ]; then
    mkdir -p "$keep"
    out=$(cd "$keep" && pwd)
    rm -rf "$out/logs" "$out/bumped" "$out/bookworm" "$out/trixie"
else
    out=$work/out
fi
logs=$out/logs
mkdir -p "$logs"
# The run's signing key, in a GnuPG home of its own on a short path (gpg-agent's socket lies in
# it), unless RELEASE_SIGNING_KEY names one.
cleanup() {
    # The roots still running stop first, so that none mounts anything while the roots go.
    local running
    running=$(jobs -p)
    if [ -n "$running" ]; then
        kill $running 2>/dev/null || true
        sleep 2
    fi
    remove_roots
    if [ -n "${own_gnupg:-}" ]; then
        GNUPGHOME=$own_gnupg gpgconf --kill gpg-agent 2>/dev/null || true
        rm -rf "$own_gnupg"
    fi
}
trap cleanup EXIT
command -v gpg >/dev/null || die "gpg not found (Debian: gnupg): it signs the release files"
if [ -z "${RELEASE_SIGNING_KEY:-}" ]; then
    own_gnupg=$(mktemp -d /tmp/release-gnupg.XXXXXX)
    export GNUPGHOME=$own_gnupg
    RELEASE_SIGNING_KEY=$(throwaway_key "decomment-extremum CI release key <ci@example.invalid>")
    export RELEASE_SIGNING_KEY
fi
gpg --batch --export-secret-keys --armor "$RELEASE_SIGNING_KEY" >"$work/release-key.asc"
signing="export RELEASE_SIGNING_KEY=$RELEASE_SIGNING_KEY GNUPGHOME=/root/release-gnupg
mkdir -m 700 /root/release-gnupg
gpg --batch --quiet --import /release-key.asc"

# source_of <suite>: the repository and the folder of a root's clone.
source_of() {
    if [ "$1" = bookworm ]; then
        echo "$out/bumped $deep"
    else
        echo "$top /src"
    fi
}
# new_root <suite> <name> [image]: a fresh root of the suite (or of its image with default's
# packages, given as <suite>-default) with its clone, and the signing key.
new_root() {
    local root
    # shellcheck disable=SC2046 # the repository and the folder
    root=$(fresh_root "${3:-$1}" "$2" $(source_of "$1"))
    cp "$work/release-key.asc" "$root/"
    echo "$root"
}
# install_of <workflow>: the architectures to add and the packages to install, as docs/building.md
# tells a user: default's line and the workflow's own.
install_of() {
    local packages architecture
    packages=$(packages_of "$top" default)
    [ "$1" = default ] || packages="$packages $(packages_of "$top" "$1")"
    for architecture in $(echo "$packages" | grep -o ':[a-z0-9]*' | tr -d ':' | sort -u); do
        echo "dpkg --add-architecture $architecture"
    done
    echo "apt-get update"
    echo "apt-get install -y $packages"
}
# check_install <check>: the apt-get install of a check's packages.
check_install() {
    echo "apt-get install -y $(check_packages_of "$top" "$1")"
}
# bring_out <root> <suite> <preset>: the preset's release folder (the files that its SHA256SUMS
# lists, the signature and the build's CMake cache) from the root into out/<suite>/<preset>/.
bring_out() {
    local made to name
    made="$(build_trees "$(root_clone "$1")")/$3"
    to="$out/$2/$3"
    mkdir -p "$to"
    cp "$made/SHA256SUMS" "$made/CMakeCache.txt" "$to/"
    [ ! -f "$made/SHA256SUMS.asc" ] || cp "$made/SHA256SUMS.asc" "$to/"
    while read -r _ name; do
        cp "$made/$name" "$to/"
    done <"$made/SHA256SUMS"
}
# bring_in <root> <suite> <preset>: that release folder into the root's build/<preset>/.
bring_in() {
    local to
    to="$(build_trees "$(root_clone "$1")")/$3"
    mkdir -p "$to"
    cp "$out/$2/$3"/* "$to/"
}
releases=" $(release_presets "$top" | tr '\n' ' ') "
native=deb-$(dpkg --print-architecture)

# The roots. Each run_<kind> <suite> [name] builds its root, runs in it and removes it; it fails
# at the first step that fails.
run_bump() {
    local root
    root=$(fresh_root bookworm bump "$top")
    in_root "$root" "apt-get update
${release_install/install/install -y}
$release_command
git log --oneline -1"
    git clone -q --no-hardlinks "$(root_clone "$root")" "$out/bumped"
    done_root "$root"
}

# run_image <suite>: the suite's minimal root with default's packages installed, as default's
# line installs them, kept as <suite>-default.tar for the roots whose workflow takes that line
# first: each then installs what its own line adds, as a user's next apt-get install does.
run_image() {
    local root
    root=$(fresh_root "$1" image "$top")
    echo "== default's packages, in a fresh $1 root, for the roots of the workflows"
    in_root "$root" "$(install_of default)
apt-get clean"
    unmount_root "$root"
    rm -rf "$(root_clone "$root")"
    tar -cf "$work/$1-default.partial.tar" -C "$root" .
    mv "$work/$1-default.partial.tar" "$work/$1-default.tar"
    done_root "$root"
}

run_plain() {
    local root
    root=$(new_root "$1" plain)
    echo "== the README's plain build, in a fresh $1 root with only $(check_packages_of "$top" plain)"
    in_root "$root" "apt-get update
apt-get install -y --no-install-recommends $(check_packages_of "$top" plain)"
    # The build's own output, apart from apt's, holds no warning.
    in_root "$root" "$plain_commands" 2>&1 | tee "$work/$1-plain.build"
    ! grep -n -i 'warning' "$work/$1-plain.build" || die "the plain build printed a warning"
    local clone
    clone=$(root_clone "$root")
    [ "$(ls "$clone/build/bin" | tr '\n' ' ')" = "decomment extremum " ] ||
        die "build/bin holds more than the programs: $(ls "$clone/build/bin" | tr '\n' ' ')"
    sort "$clone/build/install_manifest.txt" | diff - <(cat <<'LIST'
/usr/local/bin/decomment
/usr/local/bin/extremum
/usr/local/share/doc/decomment-extremum/LICENSE
/usr/local/share/doc/decomment-extremum/README.md
/usr/local/share/man/man1/decomment.1.gz
/usr/local/share/man/man1/extremum.1.gz
LIST
    ) || die "the plain install put other files in place"
    # The installed extremum runs; each program was compiled with -O2 or more and calls the
    # fortified functions, which _FORTIFY_SOURCE gives only to an optimised build (read in the
    # root, by g++'s binutils).
    in_root "$root" 'extremum -l 3 9 2 | grep -qx "The largest number is 9" ||
    { echo "FAIL: the installed extremum does not run"; exit 1; }
for program in decomment extremum; do
    flags=$(sed -n "s/^CXX_FLAGS = //p" build/$program/CMakeFiles/$program.dir/flags.make)
    if ! [[ " $flags " =~ \ -O[23]\  ]]; then
        echo "FAIL: the plain build compiled $program without -O2 or more: ${flags:-no flags}"
        exit 1
    fi
    if ! objdump -T /usr/local/bin/$program | grep "__[a-z]*_chk" >/dev/null; then
        echo "FAIL: the installed $program calls no fortified function"
        exit 1
    fi
done'
    echo "ok: the README's plain build builds without a warning, optimised, and installs what it should"
    done_root "$root"
}

run_default() {
    local root ninja=""
    root=$(new_root "$1" default)
    if [ "$1" = trixie ]; then
        ninja="$(check_install ninja)
cmake --preset default -G Ninja -B build/ninja
cmake --build build/ninja
ctest --test-dir build/ninja --output-on-failure --no-tests=error --parallel \$(nproc)"
    fi
    echo "== the README's commands, in a fresh $1 root:"
    echo "$readme_commands" | sed 's/^/   /'
    in_root "$root" "$readme_commands
for program in decomment extremum; do
    test -x $(build_trees .)/default/bin/\$program ||
        { echo \"FAIL: build/default/bin/\$program is not there, where the README says\"; exit 1; }
done
tests/packaging/check_packages.sh --only default
$ninja"
    done_root "$root"
}

# run_workflow <suite> <workflow>: the workflow in a root of its own, its checks, and the workflow
# whose line names it after=.
run_workflow() {
    local suite=$1 workflow=$2 root steps after release=false
    [[ $releases != *" $workflow "* ]] || release=true
    root=$(new_root "$suite" "$workflow" "$suite-default")
    steps="$(install_of "$workflow")"
    if [[ $workflow == deb-* ]]; then
        steps="$steps
apt-get build-dep -y --no-remove $(build_dep_options "$workflow" | tr '\n' ' ')./"
    fi
    if [ "$release" = true ]; then
        steps="$steps
$(check_install signing)
$signing"
    fi
    steps="$steps
cmake --workflow --preset $workflow"
    if [ "$release" = true ]; then
        [[ $workflow != deb-* ]] || steps="$steps
$(check_install check_packages.sh)"
        steps="$steps
tests/packaging/check_packages.sh --only $workflow"
    fi
    if [ "$workflow" = "$native" ]; then
        steps="$steps
$(check_install check_debian_package.sh)
$(check_install check_install.sh)
tests/packaging/check_debian_package.sh --yes
tests/packaging/check_fixtures.sh --yes"
    elif [ "$release" = true ]; then
        steps="$steps
$(check_install check_reproducible.sh)
tests/packaging/check_reproducible.sh --only $workflow"
    fi
    if [ "$suite" = bookworm ] && [ "$workflow" = "linux-$(uname -m)" ]; then
        # The release commit's version in every file, and no release from an uncommitted change.
        steps="$steps
grep -qx 'CMAKE_PROJECT_VERSION:STATIC=$next' $(build_trees .)/$workflow/CMakeCache.txt ||
    { echo 'FAIL: the release files are not of the version of the release commit, $next'; exit 1; }
echo 'an uncommitted line' >>README.md
if cmake --build --preset $workflow-archive >/tmp/uncommitted.log 2>&1; then
    echo 'FAIL: the archive target packed a tree with an uncommitted README.md'; exit 1
fi
grep -A4 'tracked files differ from the last commit' /tmp/uncommitted.log | grep -q README.md
git checkout README.md
echo 'ok: the release files are of $next, and an uncommitted README.md stops the package step'"
    fi
    for after in $workflows; do
        [ "$(attribute_of "$top" "$after" after)" = "$workflow" ] || continue
        steps="$steps
apt-get install -y $(packages_of "$top" "$after")
cmake --workflow --preset $after"
    done
    echo "== the $workflow workflow, in a fresh $suite root:"
    echo "$steps" | grep -v '^\(export\|mkdir\|gpg\) ' | sed 's/^/   /'
    in_root "$root" "$steps"
    [ "$release" = false ] || bring_out "$root" "$suite" "$workflow"
    done_root "$root"
}

run_nocheck() {
    local root test_only
    root=$(new_root "$1" nocheck)
    bring_in "$root" "$1" "$native"
    # debian/control's test dependencies, less groff-base, which debhelper brings (through man-db).
    test_only=$(test_dependencies "$top" | grep -vx groff-base | tr '\n' ' ')
    echo "== the $native .deb built once more, with -Pnocheck and only the build dependencies it keeps"
    in_root "$root" "apt-get update
apt-get install -y dpkg-dev
apt-get build-dep -y --no-remove -Pnocheck ./
for package in $test_only; do
    if dpkg-query -W -f='\${Status}' \$package 2>/dev/null | grep -q 'install ok installed'; then
        echo \"FAIL: \$package is installed, though only the tests need it\"
        exit 1
    fi
done
echo 'ok: no build dependency of the tests alone is installed'
apt-get install -y $(packages_of "$top" "$native")
$(check_install signing)
$signing
$(check_install check_reproducible.sh)
tests/packaging/check_reproducible.sh --only $native"
    done_root "$root"
}

run_autopkgtest() {
    local root deb
    root=$(new_root "$1" autopkgtest)
    deb=$(cd "$out/$1/$native" && ls decomment-extremum_*.deb)
    cp "$out/$1/$native/$deb" "$root/"
    echo "== autopkgtest of $deb, in a fresh $1 root with autopkgtest alone"
    in_root "$root" "apt-get update
$(check_install autopkgtest)
autopkgtest /$deb $(cat "$root.folder") -- null"
    done_root "$root"
}

run_cmake4() {
    local root
    root=$(new_root "$1" cmake4 "$1-default")
    echo "== the default workflow with CMake 4, from trixie-backports, in a copy of the image"
    # trixie-backports from the mirror that the root's own lists name, in either form of list.
    in_root "$root" "if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -i 's/^Suites: trixie /Suites: trixie trixie-backports /' /etc/apt/sources.list.d/debian.sources
else
    sed -n 's/^deb \([^ ]*\) trixie main\$/deb \1 trixie-backports main/p' /etc/apt/sources.list \
        >/etc/apt/sources.list.d/backports.list
fi
apt-get update
apt-get install -y -t trixie-backports cmake
cmake --version | grep '^cmake version 4\.' >/dev/null
cmake --workflow --preset default"
    done_root "$root"
}

run_apt_repository() {
    local root preset
    root=$(new_root "$1" apt-repository "$1-default")
    for preset in $releases; do
        [[ $preset != deb-* ]] || bring_in "$root" "$1" "$preset"
    done
    echo "== the apt-repository workflow, in a fresh $1 root, on its deb-* workflows' .deb files"
    in_root "$root" "$(install_of apt-repository)
$signing
cmake --workflow --preset apt-repository"
    cp -a "$(build_trees "$(root_clone "$root")")/apt-repository" "$out/$1/apt-repository"
    done_root "$root"
}

run_apt() {
    "$here/check_apt_repository.sh" --repository "$out/trixie/apt-repository" \
        --later "$out/bookworm/apt-repository" "$top"
}

# The roots, each as <suite>/<name> with the roots it waits for, longest first.
declare -A waits=() kind=()
order=()
add() {
    order+=("$1")
    kind[$1]=$2
    waits[$1]=${3:-}
}
[[ " ${suites[*]} " != *" bookworm "* ]] || add bump bump
for suite in trixie bookworm; do
    [[ " ${suites[*]} " == *" $suite "* ]] || continue
    deb_roots=""
    first=""
    [ "$suite" = trixie ] || first=bump
    add "$suite/image" image "$first"
    for workflow in win64 win32 $(echo "$workflows" | tr ' ' '\n' | grep -vx 'win64\|win32'); do
        [[ " $workflows " == *" $workflow "* ]] || continue
        [ "$workflow" != default ] || continue
        if [ "$(packages_of "$top" "$workflow")" = - ]; then
            echo "not on Debian: $workflow (its line in .ci/packages.txt names no Debian package)"
            continue
        fi
        if [ "$(attribute_of "$top" "$workflow" fresh)" = no ]; then
            continue
        fi
        only_on=$(attribute_of "$top" "$workflow" suite)
        if [ -n "$only_on" ] && [ "$only_on" != "$suite" ]; then
            echo "not on $suite: $workflow (its line in .ci/packages.txt says $only_on only)"
            continue
        fi
        after=$(attribute_of "$top" "$workflow" after)
        if [ -n "$after" ]; then
            echo "in the $suite root of $after: $workflow (its line in .ci/packages.txt says after=$after)"
            continue
        fi
        add "$suite/$workflow" workflow "$first $suite/image"
        [[ $workflow != deb-* ]] || deb_roots="$deb_roots $suite/$workflow"
    done
    add "$suite/default" default "$first"
    add "$suite/plain" plain "$first"
    add "$suite/nocheck" nocheck "$suite/$native"
    add "$suite/autopkgtest" autopkgtest "$suite/$native"
    [ "$suite" != trixie ] || add trixie/cmake4 cmake4 trixie/image
    add "$suite/apt-repository" apt_repository "$suite/image$deb_roots"
done
if [ ${#suites[@]} -eq 2 ]; then
    add apt apt "bookworm/apt-repository trixie/apt-repository"
fi
# --only: the roots named (<suite>/<name>, or <name> of each release), and those they wait for.
if [ ${#only[@]} -gt 0 ]; then
    declare -A wanted=()
    want() {
        local name
        [ -z "${wanted[$1]:-}" ] || return 0
        wanted[$1]=1
        for name in ${waits[$1]}; do
            want "$name"
        done
    }
    for name in "${only[@]}"; do
        found=false
        for id in "${order[@]}"; do
            if [ "$id" = "$name" ] || [ "${id#*/}" = "$name" ]; then
                want "$id"
                found=true
            fi
        done
        [ "$found" = true ] || die "--only $name: no such root (${order[*]})"
    done
    kept=()
    for id in "${order[@]}"; do
        [ -z "${wanted[$id]:-}" ] || kept+=("$id")
    done
    order=("${kept[@]}")
fi

# log_of <id>: the root's log.
log_of() {
    echo "$logs/${1//\//-}.log"
}
# run <id> <processors>: one root's run, pinned to those processors, its output in its log; then
# no CMake warning in that log, and, for a root that runs a workflow's tests, a CTest closing line.
run() {
    local id=$1 suite=${1%%/*} name=${1#*/} log
    log=$(log_of "$1")
    taskset -cp "$2" $BASHPID >/dev/null
    # It runs in the background, where a failing step stops it (set -e).
    case ${kind[$id]} in
    workflow) run_workflow "$suite" "$name" ;;
    bump | apt) "run_${kind[$id]}" ;;
    *) "run_${kind[$id]}" "$suite" ;;
    esac >"$log" 2>&1
    no_cmake_warning "$log" >/dev/null 2>&1 || { echo "FAIL: CMake warned" >>"$log"; return 1; }
    case ${kind[$id]} in
    workflow | default | cmake4)
        grep -qE '^[0-9]+% tests passed' "$log" || { echo "FAIL: no test ran" >>"$log"; return 1; } ;;
    esac
}
# report <id> <status> <seconds>: the root's headings, closing lines and verdicts, or the end of its
# log.
report() {
    local log minutes="$(($3 / 60)) min $(($3 % 60)) s"
    log=$(log_of "$1")
    if [ "$2" = 0 ]; then
        echo "pass: $1 ($minutes)"
        grep -E '^(== |ok: |not varied|skipped|[0-9]+% tests passed)' "$log" | sed "s|^|  [$1] |" || true
    else
        echo "FAIL: $1 ($minutes), the end of its log:"
        tail -n 60 "$log" | sed "s|^|  [$1] |"
    fi
}

# The minimal root of each release that a root needs, made first, each once.
needed=$(printf '%s\n' "${order[@]}" | sed -n 's|/.*||p; s|^bump$|bookworm|p' | sort -u)
for suite in $needed; do
    minimal_root "$suite" &
done
wait
for suite in $needed; do
    [ -f "$work/$suite.tar" ] || die "no minimal root of $suite"
done
echo "== ${#order[@]} roots, $jobs at a time on ${#cpus[@]} processors: ${order[*]}"
declare -A state=() id_of=() started=() slot_of=()
free_slots=()
for ((slot = 0; slot < jobs; slot++)); do
    free_slots+=("$slot")
done
processors_of() {
    local per=$((${#cpus[@]} / jobs))
    if [ "$per" -lt 1 ] || [ "$jobs" -eq 1 ]; then
        echo "${cpus[*]}" | tr ' ' ','
    else
        echo "${cpus[@]:$(($1 * per)):$per}" | tr ' ' ','
    fi
}
failed=0
while :; do
    running=0
    for id in "${order[@]}"; do
        [ "${state[$id]:-}" != running ] || running=$((running + 1))
    done
    # Start what is ready, while a slot is free; what waits for a failed root fails with it.
    for id in "${order[@]}"; do
        [ -z "${state[$id]:-}" ] || continue
        ready=true
        for dep in ${waits[$id]}; do
            case ${state[$dep]:-} in
            passed) ;;
            failed | "not run")
                state[$id]="not run"
                echo "not run: $id, for $dep did not pass"
                failed=$((failed + 1))
                ready=false
                break ;;
            *) [[ " ${order[*]} " != *" $dep "* ]] || ready=false ;;
            esac
        done
        [ "$ready" = true ] && [ ${#free_slots[@]} -gt 0 ] || continue
        slot=${free_slots[0]}
        free_slots=("${free_slots[@]:1}")
        slot_of[$id]=$slot
        started[$id]=$SECONDS
        state[$id]=running
        run "$id" "$(processors_of "$slot")" &
        id_of[$!]=$id
        running=$((running + 1))
    done
    [ "$running" -gt 0 ] || break
    # wait -n also ends for a process substitution, which is no root.
    id=""
    while [ -z "$id" ]; do
        status=0
        done_pid=""
        wait -n -p done_pid || status=$?
        [ -n "$done_pid" ] || die "a root's run was lost (wait -n: $status)"
        id=${id_of[$done_pid]:-}
    done
    if [ "$status" = 0 ]; then
        state[$id]=passed
    else
        state[$id]=failed
        failed=$((failed + 1))
    fi
    free_slots+=("${slot_of[$id]}")
    report "$id" "$status" $((SECONDS - started[$id]))
done
echo "roots: $((${#order[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ] || die "$failed of ${#order[@]} roots did not pass"
echo "ok: every root passes: ${order[*]}"
