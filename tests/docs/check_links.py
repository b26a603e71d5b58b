# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
"""Follows every relative link of Markdown files: the file must exist and, where the link names an
anchor, hold a heading that makes it (as a Markdown site makes anchors: lower case, punctuation
dropped, blanks as hyphens). Links to other sites are not followed.

usage: check_links.py FILE.md...
"""

import os
import re
import sys

LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")


def anchors(path):
    """The anchors of a Markdown file's headings, outside code blocks."""
    found = set()
    fenced = False
    with open(path, encoding="utf-8") as file:
        for line in file:
            if line.lstrip().startswith("```"):
                fenced = not fenced
            elif not fenced and line.startswith("#"):
                title = line.lstrip("#").strip().lower()
                found.add(re.sub(r"[^\w\- ]", "", title).replace(" ", "-"))
    return found


def main():
    failures = []
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as file:
            text = re.sub(r"```.*?```", "", file.read(), flags=re.DOTALL)
        for target in LINK.findall(text):
            if re.match(r"^[a-z]+:", target):
                continue
            name, _, anchor = target.partition("#")
            linked = os.path.normpath(os.path.join(os.path.dirname(path), name)) if name else path
            if not os.path.exists(linked):
                failures.append(f"{path}: no such file: {name}")
            elif anchor and linked.endswith(".md") and anchor not in anchors(linked):
                failures.append(f"{path}: no heading for #{anchor} in {name or path}")
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
