#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Runs tools/release.sh on a clone of the sources' last commit, as a fresh machine would, with no
# git identity, and checks the commit it makes: one commit by the maintainer, as the script says,
# leaving nothing
# uncommitted, whose texts agree with the new version, day and copyright year as
# release.one_version checks them (check_version.cmake). With --dirty, the clone holds an
# uncommitted change first, which the script must refuse.
#   try_release_script.sh [--dirty] <source directory> <work folder>
set -euo pipefail
dirty=false
if [ "${1:-}" = --dirty ]; then
    dirty=true
    shift
fi
top=$(cd "$1" && pwd)
work=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v dch >/dev/null || {
    echo "skipped: dch not found (Debian: devscripts): tools/release.sh is not tried"
    exit 0
}
rm -rf "$work"
mkdir -p "$work/home"
git clone -q "$top" "$work/clone"
cd "$work/clone"
if [ "$dirty" = true ]; then
    echo "an uncommitted line" >>README.md
fi
# No identity of the user's or the machine's: only what the script gives git.
export HOME="$work/home" GIT_CONFIG_NOSYSTEM=1
unset GIT_AUTHOR_NAME GIT_AUTHOR_EMAIL GIT_COMMITTER_NAME GIT_COMMITTER_EMAIL EMAIL
before=$(git rev-parse HEAD)
bash tools/release.sh 9.8.7 2027-01-15 "A later release." "Its second line." 2>"$work/stderr" ||
    { cat "$work/stderr" >&2; exit 1; }
grep -q "git has no user.name or user.email here, so the commit is the maintainer's" "$work/stderr" ||
    fail "the script did not say whose the commit is: $(cat "$work/stderr")"

[ "$(git rev-parse HEAD~1)" = "$before" ] || fail "the script made no commit, or more than one"
[ -z "$(git status --porcelain=v1 --untracked-files=no)" ] || fail "left uncommitted: $(git status --short)"
maintainer=$(sed -n 's/^Maintainer: //p' debian/control)
[ "$(git log -1 --format='%an <%ae>')" = "$maintainer" ] ||
    fail "the commit is by $(git log -1 --format='%an <%ae>'), not by $maintainer"
grep -qx 'set(PROJECT_RELEASE_EPOCH 1799971200)' CMakeLists.txt ||
    fail "PROJECT_RELEASE_EPOCH is not 2027-01-15: $(grep PROJECT_RELEASE_EPOCH CMakeLists.txt)"
[ ! -e debian/decomment-extremum.lintian-overrides ] ||
    ! grep -q initial-upload-closes-no-bugs debian/decomment-extremum.lintian-overrides ||
    fail "the first release's lintian override is still there"
years=$(sed -n 's/^set(PROJECT_COPYRIGHT "\([0-9-]*\) .*/\1/p' CMakeLists.txt)
cmake -DVERSION=9.8.7 "-DFILES=README.md;LICENSE;debian/copyright" -DCHANGELOG=debian/changelog \
    "-DRELEASE_DATE=Fri, 15 Jan 2027 00:00:00 +0000" \
    "-DCOPYRIGHT=$years The decomment-extremum authors" \
    "-DCOPYRIGHT_FILES=README.md;LICENSE;debian/copyright" -P "$top/tests/release/check_version.cmake"
grep -q '^    VERSION 9\.8\.7$' CMakeLists.txt || fail "CMakeLists.txt is not of 9.8.7"
echo "tools/release.sh made the commit of 9.8.7, as $maintainer"
