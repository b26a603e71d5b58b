# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
"""The tables of cases that the runners read: TOML, one entry of the array "case" for each case,
its keys those of its runner and "name"; "only" ("windows" or "posix") keeps a case to that kind of
target. A key that the runner does not know is refused, so that a misspelt one checks nothing
silently, and so is a table that holds no case for the target. The runners share their command
line too: command_line, chosen_case and report."""

import argparse
import sys
import tomllib


class CaseError(ValueError):
    """A case that is not well formed: what it means is not guessed."""


def read_cases(path, keys, windows):
    """The cases of the table at path that hold for the target, in their order."""
    try:
        with open(path, "rb") as file:
            table = tomllib.load(file)
    except (OSError, tomllib.TOMLDecodeError) as error:
        raise CaseError(f"{path}: {error}") from None
    if set(table) != {"case"}:
        raise CaseError(f"{path}: a table holds the array \"case\" alone, not {sorted(table)}")
    cases = []
    for case in table["case"]:
        unknown = sorted(set(case) - set(keys) - {"name", "only"})
        if "name" not in case:
            raise CaseError(f"{path}: a case without a name: {case}")
        if unknown:
            raise CaseError(f"case {case['name']}: unknown key {unknown[0]}")
        if case.get("only", "windows") not in ("windows", "posix"):
            raise CaseError(f"case {case['name']}: only is \"windows\" or \"posix\"")
        if case.get("only", "windows" if windows else "posix") == ("windows" if windows else
                                                                    "posix"):
            cases.append(case)
    if not cases:
        raise CaseError(f"{path}: no case holds for this target")
    return cases


def command_line(doc, own_options=None):
    """The command line of a runner, as its docstring doc gives it: <table> --list [--windows], or
    <table> <case> --program <file> [--windows] [--launcher=<word>]..., with the options that
    own_options adds to the parser; the parser and the options."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("table")
    parser.add_argument("case", nargs="?")
    parser.add_argument("--list", action="store_true", help="name the cases of the target")
    parser.add_argument("--windows", action="store_true", help="the program is a Windows one")
    parser.add_argument("--program", help="the program under test")
    parser.add_argument("--launcher", action="append", default=[],
                        help="a word of the command that starts the program (repeat)")
    if own_options:
        own_options(parser)
    options = parser.parse_args()
    if options.list == bool(options.case) or (options.case and not options.program):
        parser.error("give --list, or a case with --program")
    return parser, options


def chosen_case(options, load, runner):
    """The table's cases as load(table, windows) reads them: with --list their names are printed
    and None is returned, else the case that the command line names."""
    try:
        cases = load(options.table, options.windows)
    except CaseError as error:
        sys.exit(f"{runner}: {error}")
    if options.list:
        print("\n".join(cases))
        return None
    if options.case not in cases:
        sys.exit(f"{runner}: no case {options.case} for this target in {options.table}")
    return cases[options.case]


def report(case, failures):
    """Ends the run of a case: it failed, listing why, or it passed."""
    if failures:
        sys.exit(f"{case} failed\n" + "\n".join(failures))
    print(f"{case}: passed")
