#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Makes the commit of a release, from a work tree that holds no uncommitted change:
#   - the version and the release day (its midnight in UTC) in the top CMakeLists.txt, and the
#     copyright's last year where the day is of a later year (there, LICENSE, debian/copyright and
#     the README);
#   - the entry of debian/changelog, by dch in the maintainer's name (debian/control), dated the
#     release day at midnight UTC, with one item for each text of what changed;
#   - the lintian override that only a first release uses, once there is a second;
# then commits them, as git's user where git has one, else as the maintainer, saying so.
#   tools/release.sh <version> <day, YYYY-MM-DD> <what changed>...
set -euo pipefail
die() {
    echo "release.sh: $*" >&2
    exit 1
}
[ $# -ge 3 ] || die "usage: tools/release.sh <version> <day, YYYY-MM-DD> <what changed>..."
version=$1
day=$2
shift 2
cd "$(dirname "$0")/.."
# dch without libdistro-info-perl, one of devscripts' many recommends, says on each run that it
# knows no release names.
for tool in git:git dch:"devscripts libdistro-info-perl" dpkg:dpkg; do
    command -v "${tool%%:*}" >/dev/null ||
        die "${tool%%:*} not found (Debian: apt-get install --no-install-recommends ${tool#*:})"
done
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || die "the version is <major>.<minor>.<patch>, not $version"
[ "$(date -u -d "$day" +%F 2>/dev/null)" = "$day" ] || die "the day is YYYY-MM-DD, not $day"
changed=$(git status --porcelain=v1 --untracked-files=no)
[ -z "$changed" ] || die "commit or put back these changes first:
$changed"

current=$(sed -n 's/^    VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt)
[ -n "$current" ] || die "CMakeLists.txt holds no project(VERSION ...) line"
dpkg --compare-versions "$version" gt "$current" ||
    die "the version $version is not above the current one, $current"
sed -i "s/^    VERSION $current\$/    VERSION $version/;
    s/^set(PROJECT_RELEASE_EPOCH [0-9]*)\$/set(PROJECT_RELEASE_EPOCH $(date -u -d "$day" +%s))/" \
    CMakeLists.txt

# The copyright's years: "2026" becomes "2026-2027" in a release of 2027, "2026-2027" "2026-2028".
years=$(sed -n 's/^set(PROJECT_COPYRIGHT "\([0-9-]*\) .*/\1/p' CMakeLists.txt)
[ -n "$years" ] || die "CMakeLists.txt holds no set(PROJECT_COPYRIGHT ...) line"
year=${day%%-*}
if [ "${years##*-}" -lt "$year" ]; then
    new="${years%%-*}-$year"
    sed -i "s/^set(PROJECT_COPYRIGHT \"$years /set(PROJECT_COPYRIGHT \"$new /" CMakeLists.txt
    sed -i -E "s/([Cc]opyright(:| \\(c\\))? )$years( The decomment-extremum authors)/\\1$new\\3/" \
        LICENSE debian/copyright README.md
fi

maintainer=$(sed -n 's/^Maintainer: //p' debian/control)
env -u DEBFULLNAME -u NAME DEBEMAIL="$maintainer" dch --check-dirname-level 0 \
    --newversion "$version-1" --distribution unstable "$1"
shift
for change in "$@"; do
    env -u DEBFULLNAME -u NAME DEBEMAIL="$maintainer" dch --check-dirname-level 0 --append "$change"
done
sed -i "0,/^ -- /s/>  .*/>  $(LC_ALL=C date -u -R -d "$day")/" debian/changelog

overrides=debian/decomment-extremum.lintian-overrides
if grep -q 'initial-upload-closes-no-bugs' "$overrides" 2>/dev/null; then
    sed -i '/^# The first release closes no bug/,/initial-upload-closes-no-bugs/d' "$overrides"
    if ! grep -q '^[^#]' "$overrides"; then
        git rm -q -f "$overrides"
    fi
fi

identity=()
if [ -z "$(git config user.name || true)" ] || [ -z "$(git config user.email || true)" ]; then
    email=${maintainer##*<}
    identity=(-c "user.name=${maintainer% <*}" -c "user.email=${email%>*}")
    echo "release.sh: git has no user.name or user.email here, so the commit is the maintainer's" \
        "of debian/control ($maintainer); to make it yours, set both (git config) and run it again" \
        "on a fresh clone" >&2
fi
git add -u
git "${identity[@]}" commit -q -m "Release $version" -m "$(sed -n '3,/^ -- /p' debian/changelog |
    sed -n 's/^  \* //p')"
echo "committed the release $version of $day as $(git log -1 --format='%h, by %an <%ae>')"
