#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
"""Checks the winget manifests of a Windows release against its files.

  check_winget.py --manifests DIR --zip FILE --msi FILE --version V --url URL

Each manifest must be YAML of its type, all of one identifier, version and manifest version; the
.zip's installer a portable one with both programs as commands, the .msi's a per-user one whose
ProductCode is the one in the .msi (msiinfo); each address URL/<file>, each sum the file's.
"""
import argparse
import glob
import hashlib
import os
import subprocess
import sys
import zipfile

try:
    import yaml
except ImportError:
    sys.exit("FAIL: the manifests are read with PyYAML, not installed (Debian: python3-yaml)")


class Failure(Exception):
    pass


def sha256(path):
    with open(path, "rb") as file:
        return hashlib.sha256(file.read()).hexdigest().upper()


def load(folder):
    manifests = {}
    for path in sorted(glob.glob(os.path.join(folder, "*.yaml"))):
        with open(path, encoding="utf-8") as file:
            try:
                manifest = yaml.safe_load(file)
            except yaml.YAMLError as error:
                raise Failure("%s is not YAML: %s" % (os.path.basename(path), error))
        if not isinstance(manifest, dict):
            raise Failure("%s is not a mapping" % os.path.basename(path))
        manifests[manifest.get("ManifestType")] = (os.path.basename(path), manifest)
    if sorted(manifests) != ["defaultLocale", "installer", "version"]:
        raise Failure("%s holds manifests of the types %s, not defaultLocale, installer and "
                      "version" % (folder, sorted(map(str, manifests))))
    return manifests


def expect(manifest, name, key, value):
    if manifest.get(key) != value:
        raise Failure("%s: %s is %r, not %r" % (name, key, manifest.get(key), value))


def product_code(msi):
    result = subprocess.run(["msiinfo", "export", msi, "Property"], capture_output=True,
                            text=True)
    for line in result.stdout.splitlines():
        if line.startswith("ProductCode\t"):
            return line.split("\t", 1)[1]
    raise Failure("msiinfo finds no ProductCode in %s" % msi)


def check(args):
    manifests = load(args.manifests)
    identifier = manifests["version"][1].get("PackageIdentifier")
    versions = set()
    for name, manifest in manifests.values():
        expect(manifest, name, "PackageIdentifier", identifier)
        expect(manifest, name, "PackageVersion", args.version)
        versions.add(manifest.get("ManifestVersion"))
    if len(versions) != 1:
        raise Failure("the manifests have the manifest versions %s, not one" % sorted(versions))
    name, version = manifests["version"]
    expect(version, name, "DefaultLocale", manifests["defaultLocale"][1].get("PackageLocale"))
    name, locale = manifests["defaultLocale"]
    for key in ["Publisher", "PackageName", "License", "ShortDescription"]:
        if not locale.get(key):
            raise Failure("%s has no %s" % (name, key))

    name, installer = manifests["installer"]
    by_type = {entry.get("InstallerType"): entry for entry in installer.get("Installers", [])}
    if sorted(by_type) != ["msi", "zip"] or len(installer["Installers"]) != 2:
        raise Failure("%s: the installers are of the types %s, not one msi and one zip"
                      % (name, [entry.get("InstallerType") for entry in installer["Installers"]]))
    for kind, path in [("zip", args.zip), ("msi", args.msi)]:
        entry = by_type[kind]
        expect(entry, "%s's %s installer" % (name, kind), "InstallerUrl",
               args.url.rstrip("/") + "/" + os.path.basename(path))
        expect(entry, "%s's %s installer" % (name, kind), "InstallerSha256", sha256(path))
    zip_entry = by_type["zip"]
    expect(zip_entry, name + "'s zip installer", "NestedInstallerType", "portable")
    with zipfile.ZipFile(args.zip) as archive:
        members = set(archive.namelist())
    aliases = []
    for nested in zip_entry.get("NestedInstallerFiles", []):
        member = nested.get("RelativeFilePath", "").replace("\\", "/")
        if member not in members:
            raise Failure("%s: the .zip holds no %s" % (name, member))
        aliases.append(nested.get("PortableCommandAlias"))
    if sorted(aliases) != ["decomment", "extremum"]:
        raise Failure("%s: the commands of the .zip are %s, not decomment and extremum"
                      % (name, aliases))
    msi_entry = by_type["msi"]
    expect(msi_entry, name + "'s msi installer", "Scope", "user")
    expect(msi_entry, name + "'s msi installer", "ProductCode", product_code(args.msi))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ["--manifests", "--zip", "--msi", "--version", "--url"]:
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    try:
        check(args)
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        return 1
    print("PASS: the manifests in %s match the release" % args.manifests)
    return 0


if __name__ == "__main__":
    sys.exit(main())
