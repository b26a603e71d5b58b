# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
"""The tables of cases that the runners read: TOML, one entry of the array "case" for each case,
its keys those of its runner and "name"; "only" ("windows" or "posix") keeps a case to that kind of
target. A key that the runner does not know is refused, so that a misspelt one checks nothing
silently, and so is a table that holds no case for the target."""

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
