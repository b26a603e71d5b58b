#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Signs a SHA256SUMS as a release does, with a throwaway Ed25519 key of no passphrase in a GnuPG
# home that goes when it is done, and checks the signature as a user would: gpgv with the public key
# alone accepts SHA256SUMS.asc. With --change, SHA256SUMS changes after the signing, and gpgv
# must refuse it.
#   try_signature.sh [--change] <source directory> <work folder>
set -euo pipefail
change=false
if [ "${1:-}" = --change ]; then
    change=true
    shift
fi
for tool in gpg:gnupg gpgv:gpgv; do
    command -v "${tool%%:*}" >/dev/null || {
        echo "skipped: ${tool%%:*} not found (Debian: ${tool#*:}): the signature is not tried"
        exit 0
    }
done
top=$(cd "$1" && pwd)
work=$2
. "$top/tests/packaging/lib.sh"
rm -rf "$work"
mkdir -p "$work/release"
# The GnuPG home is a short folder of its own: gpg-agent's socket lies in it, and a socket's path
# may not be longer than 107 bytes, which a build tree in a deep folder would pass.
GNUPGHOME=$(mktemp -d "${TMPDIR:-/tmp}/gnupg.XXXXXX")
export GNUPGHOME
trap 'gpgconf --kill gpg-agent 2>/dev/null || true; rm -rf "$GNUPGHOME"' EXIT
RELEASE_SIGNING_KEY=$(throwaway_key "throwaway release key <release@example.invalid>")
export RELEASE_SIGNING_KEY
gpg --batch --export "$RELEASE_SIGNING_KEY" >"$work/release-key.gpg"
cd "$work/release"
printf '%064d  a-package.tar.gz\n' 0 >SHA256SUMS
cmake -DFILE="$work/release/SHA256SUMS" -P "$top/tests/release/sign_file.cmake"
grep -q '^-----BEGIN PGP SIGNATURE-----$' SHA256SUMS.asc ||
    { echo "FAIL: SHA256SUMS.asc is not armoured"; exit 1; }
if [ "$change" = true ]; then
    printf '%064d  other.tar.gz\n' 1 >>SHA256SUMS
fi
gpgv --keyring "$work/release-key.gpg" SHA256SUMS.asc SHA256SUMS
echo "gpgv accepts SHA256SUMS.asc with the release key alone"
