#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
"""Checks a release's per-user .msi under Wine, each check in a fresh copy of a Wine prefix.

  check_installer.py prefix|cleanup --work DIR -- LAUNCHER...
  check_installer.py CHECK   --work DIR --msi FILE --zip FILE --version V --manufacturer M
                             --upgrade-code UUID --platform P --builder=WORD... [--alter SQL]
                             -- LAUNCHER...

prefix makes the prefix that every check copies, and cleanup removes it. The checks:
  tables     msiinfo: the manufacturer, the version, the codes and the platform;
  install    every file of the .zip installed with its bytes, and nothing else; the Apps entry;
  path       the user's Path holds bin once, and a new cmd runs both programs by name;
  upgrade    over an installer of a lower version: one Path entry, no file of the old one left;
  downgrade  refused over an installer of a higher version, which stays;
  uninstall  no file, folder, key or uninstall entry left, and the user's Path as it was.
The words of --builder=, one each, are the command that writes an installer of another version
(cmake/windows/BuildInstaller.cmake, less its -DTREE, -DVERSION and -DOUTPUT). --alter changes a
copy of the .msi with msibuild's SQL before the check: the fixtures that each check must fail.
"""
import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import uuid
import zipfile

NAME = "decomment-extremum"
# What Path holds before an install: the user's own folder, which must stay.
USER_FOLDER = "C:\\Tools"
INSTALL_FOLDER = "AppData\\Local\\Programs\\" + NAME
UNINSTALL_KEYS = ["HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
                  "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"]
# The typical line and arguments, with what the programs print for them.
RUNS = [("echo a/*b*/c| decomment", "Input: Output: ac\r\n"),
        ("extremum -l 3 9 4", "The largest number is 9\r\n")]


class Failure(Exception):
    pass


def run(command, **kwargs):
    """The command's result, its output decoded, its line ends as they came (CR LF from Wine)."""
    result = subprocess.run(command, capture_output=True, **kwargs)
    result.stdout = result.stdout.decode(errors="replace")
    result.stderr = result.stderr.decode(errors="replace")
    return result


class Wine:
    """The launcher's Wine, on a prefix of its own."""

    def __init__(self, launcher, prefix):
        if not any(word.startswith("WINEPREFIX=") for word in launcher):
            raise Failure("the launcher names no WINEPREFIX: " + " ".join(launcher))
        self.launcher = ["WINEPREFIX=" + prefix if word.startswith("WINEPREFIX=") else word
                         for word in launcher]
        self.prefix = prefix
        loader = launcher[-1]
        self.server = os.path.join(os.path.dirname(loader), "wineserver")
        if not os.access(self.server, os.X_OK):
            raise Failure("no wineserver beside the loader " + loader)

    def __call__(self, *words):
        return run(self.launcher + list(words))

    def wait(self):
        """Until the prefix's wineserver has written the registry and exited."""
        env = dict(os.environ, WINEPREFIX=self.prefix)
        run([self.server, "-w"], env=env)

    def home(self):
        users = os.path.join(self.prefix, "drive_c", "users")
        names = [name for name in os.listdir(users) if name != "Public"]
        if len(names) != 1:
            raise Failure("the prefix has users %s, not one" % names)
        return os.path.join(users, names[0])

    def msiexec(self, action, msi, name):
        """msiexec /i or /x, quietly, of a copy of the .msi named name in the prefix's own C:, as
        a user runs a download. msiexec thus sees the same path from any clone, build tree or
        version: Wine 8's msi.dll crashes (a NULL write in msi_load_media_info) while an upgrade
        removes the older product, for some lengths of the folder that it was installed from,
        which would otherwise be a folder of the clone. The user's own Downloads is a link to the
        Unix home, so the copies go to the public one."""
        folder = os.path.join(self.prefix, "drive_c", "users", "Public", "Downloads")
        os.makedirs(folder, exist_ok=True)
        shutil.copyfile(msi, os.path.join(folder, name))
        result = self("msiexec", action, "C:\\users\\Public\\Downloads\\" + name, "/qn")
        return result.returncode

    def query(self, key, value=None):
        """The data of a registry value, or of the key's values as a dict; None where missing."""
        words = ["reg", "query", key] + (["/v", value] if value else [])
        result = self(*words)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) >= 2 and parts[1].startswith("REG_"):
                values[parts[0]] = parts[2] if len(parts) == 3 else ""
        return values.get(value) if value else values

    def set_path(self, value):
        result = self("reg", "add", "HKCU\\Environment", "/v", "Path", "/t", "REG_SZ", "/d",
                      value, "/f")
        if result.returncode != 0:
            raise Failure("cannot set the user's Path: " + result.stdout + result.stderr)


# Wine's own programs and libraries in a prefix, which nothing of a check writes to: 1.2 of a
# prefix's 1.3 GB.
SHARED = (os.path.join("drive_c", "windows", "system32"),
          os.path.join("drive_c", "windows", "syswow64"))


def copy_prefix(template, prefix):
    """A copy of the template prefix, whose shared part is hard links, so that checks running at
    once take 0.1 GB each instead of 1.3."""
    def copy(source, target):
        if os.path.relpath(source, template).startswith(SHARED):
            os.link(source, target)
        else:
            shutil.copy2(source, target)
    try:
        shutil.copytree(template, prefix, symlinks=True, copy_function=copy)
    except (OSError, shutil.Error) as error:
        raise Failure("cannot copy the prefix %s: %s" % (template, error))


def sha256(path):
    with open(path, "rb") as file:
        return hashlib.sha256(file.read()).hexdigest()


def tree_of(folder):
    """Each file under the folder, by its path with / between the names, and its sum."""
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            files[os.path.relpath(path, folder).replace(os.sep, "/")] = sha256(path)
    return files


class Check:
    def __init__(self, args):
        self.args = args
        self.work = os.path.abspath(args.work)
        self.msi = args.msi
        if args.alter:
            self.msi = os.path.join(self.work, "altered.msi")
            shutil.copyfile(args.msi, self.msi)
            for statement in args.alter:
                result = run(["msibuild", self.msi, "-q", statement])
                if result.returncode != 0:
                    raise Failure("msibuild refused %r: %s" % (statement, result.stderr))
        with zipfile.ZipFile(args.zip) as archive:
            self.zip_root = os.path.join(self.work, "zip")
            shutil.rmtree(self.zip_root, ignore_errors=True)
            archive.extractall(self.zip_root)
        tops = os.listdir(self.zip_root)
        if len(tops) != 1:
            raise Failure("the .zip holds %s, not one folder" % tops)
        self.tree = os.path.join(self.zip_root, tops[0])
        self.expected = tree_of(self.tree)
        self.product_code = self.code("product " + args.version)
        self.wine = None

    def code(self, name):
        return "{%s}" % str(uuid.uuid5(uuid.UUID(self.args.upgrade_code), name)).upper()

    def fresh_prefix(self):
        prefix = os.path.join(self.work, "prefix")
        shutil.rmtree(prefix, ignore_errors=True)
        copy_prefix(os.path.join(os.path.dirname(self.work), "prefix"), prefix)
        self.wine = Wine(self.args.launcher, prefix)
        self.wine.set_path(USER_FOLDER)

    def folder(self):
        return os.path.join(self.wine.home(), *INSTALL_FOLDER.split("\\"))

    def bin_entry(self):
        return "C:\\users\\%s\\%s\\bin" % (os.path.basename(self.wine.home()), INSTALL_FOLDER)

    def path_entries(self):
        value = self.wine.query("HKCU\\Environment", "Path") or ""
        # Wine leaves the separator of a removed entry behind (";"): an empty entry, not a folder.
        return [entry for entry in value.split(";") if entry]

    def msiexec(self, action, msi):
        """msiexec of the release's .msi, under a name of no version, or of one that build made
        (of a fixed version)."""
        name = NAME + ".msi" if msi == self.msi else os.path.basename(msi)
        return self.wine.msiexec(action, msi, name)

    def install(self, msi, what):
        status = self.msiexec("/i", msi)
        if status != 0:
            raise Failure("msiexec /i %s failed (%d)" % (what, status))

    def build(self, version, extra=None):
        """An installer of another version, of the .zip's files and one more where given."""
        tree = os.path.join(self.work, "tree-" + version)
        shutil.rmtree(tree, ignore_errors=True)
        shutil.copytree(self.tree, tree)
        if extra:
            with open(os.path.join(tree, extra), "w") as file:
                file.write("a file of %s only\n" % version)
        output = os.path.join(self.work, "%s-%s.msi" % (NAME, version))
        builder = list(self.args.builder)
        script = builder.index("-P")
        command = (builder[:script] + ["-DTREE=" + tree, "-DVERSION=" + version,
                                        "-DOUTPUT=" + output] + builder[script:])
        result = run(command)
        if result.returncode != 0:
            raise Failure("cannot build the installer of %s:\n%s" % (version, result.stderr))
        return output

    def expect_files(self, what):
        folder = self.folder()
        if not os.path.isdir(folder):
            raise Failure("%s: no folder %s" % (what, INSTALL_FOLDER))
        found = tree_of(folder)
        for name in sorted(set(self.expected) | set(found)):
            if name not in found:
                raise Failure("%s: %s is missing from %s" % (what, name, INSTALL_FOLDER))
            if name not in self.expected:
                raise Failure("%s: %s is in %s, and not in the .zip" % (what, name,
                                                                        INSTALL_FOLDER))
            if found[name] != self.expected[name]:
                raise Failure("%s: %s differs from the .zip's" % (what, name))

    def uninstall_entries(self):
        return [key for key in UNINSTALL_KEYS
                if self.wine.query(key + "\\" + self.product_code) is not None]

    # The checks.
    def check_tables(self):
        result = run(["msiinfo", "export", self.msi, "Property"])
        if result.returncode != 0:
            raise Failure("msiinfo cannot read the Property table: " + result.stderr)
        properties = dict(line.split("\t", 1) for line in result.stdout.splitlines()[3:]
                          if "\t" in line)
        upgrade = "{%s}" % self.args.upgrade_code.upper()
        for name, value in [("ProductName", NAME), ("Manufacturer", self.args.manufacturer),
                            ("ProductVersion", self.args.version),
                            ("ProductCode", self.product_code), ("UpgradeCode", upgrade)]:
            if properties.get(name, "").upper() != value.upper():
                raise Failure("the Property table's %s is %r, not %r"
                              % (name, properties.get(name), value))
        summary = run(["msiinfo", "suminfo", self.msi]).stdout
        for line in ["Template: %s;1033" % self.args.platform,
                     "Revision number (UUID): " + self.code("package " + self.args.version)]:
            if line not in summary.splitlines():
                raise Failure("the summary lacks %r; it holds:\n%s" % (line, summary))

    def check_install(self):
        self.fresh_prefix()
        self.install(self.msi, "the installer")
        self.expect_files("after the install")
        entry = self.wine.query(UNINSTALL_KEYS[1] + "\\" + self.product_code) or \
            self.wine.query(UNINSTALL_KEYS[0] + "\\" + self.product_code)
        if not entry:
            raise Failure("no uninstall entry for " + self.product_code)
        for name, value in [("DisplayName", NAME), ("DisplayVersion", self.args.version),
                            ("Publisher", self.args.manufacturer)]:
            if entry.get(name) != value:
                raise Failure("the uninstall entry's %s is %r, not %r"
                              % (name, entry.get(name), value))
        if "UninstallString" not in entry:
            raise Failure("the uninstall entry has no UninstallString")

    def check_path(self):
        self.fresh_prefix()
        self.install(self.msi, "the installer")
        self.expect_path_once("after the install")
        for command, output in RUNS:
            result = self.wine("cmd", "/c", command)
            if result.returncode != 0 or result.stdout != output:
                raise Failure("a new cmd /c %r printed %r (exit %d), not %r"
                              % (command, result.stdout, result.returncode, output))

    def expect_path_once(self, what):
        entries = self.path_entries()
        if entries.count(self.bin_entry()) != 1 or USER_FOLDER not in entries:
            raise Failure("%s, the user's Path holds %s, not %s once beside %s"
                          % (what, entries, self.bin_entry(), USER_FOLDER))

    def check_upgrade(self):
        self.fresh_prefix()
        older = self.build("0.9.0", os.path.join("bin", "retired.txt"))
        self.install(older, "the installer of 0.9.0")
        if not os.path.exists(os.path.join(self.folder(), "bin", "retired.txt")):
            raise Failure("the installer of 0.9.0 did not install bin/retired.txt")
        self.install(self.msi, "the installer, over 0.9.0,")
        self.expect_files("after the upgrade from 0.9.0")
        self.expect_path_once("after the upgrade from 0.9.0")
        older_code = self.code("product 0.9.0")
        for key in UNINSTALL_KEYS:
            if self.wine.query(key + "\\" + older_code) is not None:
                raise Failure("after the upgrade, 0.9.0 is still installed (%s)" % key)

    def check_downgrade(self):
        self.fresh_prefix()
        newer = self.build("99.0.0")
        self.install(newer, "the installer of 99.0.0")
        status = self.msiexec("/i", self.msi)
        if status == 0:
            raise Failure("the installer of %s installed over 99.0.0" % self.args.version)
        newer_code = self.code("product 99.0.0")
        if not any(self.wine.query(key + "\\" + newer_code) is not None
                   for key in UNINSTALL_KEYS):
            raise Failure("99.0.0 is no longer installed after the refused downgrade")
        if self.uninstall_entries():
            raise Failure("the refused downgrade left an uninstall entry of "
                          + self.args.version)

    def check_uninstall(self):
        self.fresh_prefix()
        self.install(self.msi, "the installer")
        status = self.msiexec("/x", self.msi)
        if status != 0:
            raise Failure("msiexec /x failed (%d)" % status)
        if os.path.exists(self.folder()):
            raise Failure("after the removal, %s still holds %s"
                          % (INSTALL_FOLDER, sorted(tree_of(self.folder()))))
        if self.path_entries() != [USER_FOLDER]:
            raise Failure("after the removal, the user's Path holds %s, not [%r] as before"
                          % (self.path_entries(), USER_FOLDER))
        if self.wine.query("HKCU\\Software\\" + NAME) is not None:
            raise Failure("after the removal, HKCU\\Software\\%s is still there" % NAME)
        if self.uninstall_entries():
            raise Failure("after the removal, the uninstall entry is still there: %s"
                          % self.uninstall_entries())


def make_prefix(args):
    prefix = os.path.join(os.path.abspath(args.work), "prefix")
    shutil.rmtree(prefix, ignore_errors=True)
    os.makedirs(os.path.dirname(prefix), exist_ok=True)
    wine = Wine(args.launcher, prefix)
    result = wine("wineboot", "--init")
    if result.returncode != 0:
        raise Failure("wineboot --init failed (%d):\n%s" % (result.returncode, result.stderr))
    wine.wait()
    wine.home()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("check", choices=["prefix", "cleanup", "tables", "install", "path",
                                          "upgrade", "downgrade", "uninstall"])
    parser.add_argument("--work", required=True)
    for option in ["--msi", "--zip", "--version", "--manufacturer", "--upgrade-code",
                   "--platform"]:
        parser.add_argument(option)
    parser.add_argument("--builder", action="append", default=[],
                        help="a word of the command, one to each --builder=")
    parser.add_argument("--alter", action="append", default=[])
    parser.add_argument("launcher", nargs="+")
    args = parser.parse_args()
    try:
        if args.check == "prefix":
            make_prefix(args)
        elif args.check == "cleanup":
            shutil.rmtree(os.path.join(os.path.abspath(args.work), "prefix"), ignore_errors=True)
        else:
            missing = [option for option in ["msi", "zip", "version", "manufacturer",
                                             "upgrade_code", "platform"]
                       if not getattr(args, option)]
            if missing or (args.check in ("upgrade", "downgrade") and not args.builder):
                raise Failure("%s needs --%s" % (args.check, " --".join(
                    option.replace("_", "-") for option in missing or ["builder"])))
            for path in (args.msi, args.zip):
                if not os.path.isfile(path):
                    raise Failure("no %s: the package step makes it (the archive target, or the "
                                  "workflow)" % path)
            os.makedirs(args.work, exist_ok=True)
            check = Check(args)
            try:
                getattr(check, "check_" + args.check)()
            finally:
                # The check's prefix goes, whatever the check found: its message says that.
                if check.wine:
                    run(check.wine.launcher[:-1] + [check.wine.server, "-k"])
                    check.wine.wait()
                    shutil.rmtree(check.wine.prefix, ignore_errors=True)
    except Failure as failure:
        print("FAIL: %s: %s" % (args.check, failure), file=sys.stderr)
        return 1
    print("PASS: %s" % args.check)
    return 0


if __name__ == "__main__":
    sys.exit(main())
