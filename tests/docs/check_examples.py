# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
"""Runs every example of the documentation against the built programs and compares, byte for byte.

Markdown files and manual pages (read from their roff source) hold the same kinds of example:
  - an example block (a fenced block, or .EX to .EE in the EXAMPLES section of a manual page):
    lines that start with "$ " are commands, the lines after each its exact standard output; a
    last line that ends in "$" is output without a final line feed (the prompt that follows).
    "$ decomment" alone is typed at a terminal: the line after it is the prompt and what is typed,
    and the screen must show the block (run through the terminal runner, run_terminal.py);
  - an example table, headed "| Line | Output line |": decomment given the line prints the output;
  - a manual page's list items of lines that "give" a result, or "come out unchanged".
Any other block with a "$ " line, another table that speaks of output, or another list item of
the EXAMPLES section is an error: nothing is skipped for being hard to run. So is a file given in
which no example is found: it would check nothing. Each file's count of examples is printed.
"""

import argparse
import os
import re
import stat
import subprocess
import sys
import tempfile

# The shared escapes and the terminal runner, imported without leaving bytecode beside them in the
# sources.
sys.dont_write_bytecode = True
TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path[:0] = [os.path.join(TESTS, "common"), os.path.join(TESTS, "terminal")]
# pylint: disable=wrong-import-position
from escapes import render  # noqa: E402
from run_terminal import run as run_at_terminal  # noqa: E402

PROGRAMS = ("decomment", "extremum")


class Examples:
    def __init__(self, args, bin_dir):
        self.args = args
        self.bin_dir = bin_dir
        self.failures = []
        self.checked = 0

    def fail(self, where, what):
        self.failures.append(f"{where}: {what}")

    def shell(self, where, command, expected):
        """Runs command in a shell that finds the programs first on PATH."""
        self.checked += 1
        env = dict(os.environ, PATH=self.bin_dir + os.pathsep + os.environ.get("PATH", ""))
        result = subprocess.run(["sh", "-c", command], stdin=subprocess.DEVNULL,
                                capture_output=True, env=env, timeout=60, check=False)
        out = result.stdout.replace(b"\r\n", b"\n") if self.args.windows else result.stdout
        if out != expected.encode() or result.returncode != 0 or result.stderr:
            self.fail(where, f"$ {command}\n  expected {render(expected.encode())}\n  got      "
                      f"{render(out)} (exit {result.returncode}"
                      f"{', standard error ' + render(result.stderr) if result.stderr else ''})")

    def terminal(self, where, typed_line, screen):
        """Types at decomment on a terminal; the screen must show exactly the example."""
        self.checked += 1
        if not typed_line.startswith("Input: "):
            self.fail(where, "an example typed at decomment starts with the prompt 'Input: '")
            return
        typed = typed_line[len("Input: "):]
        case = {"steps": [{"wait": b"Input: "}, {"type": typed.encode() + b"\r"}],
                "screen": screen.encode()}
        failures = run_at_terminal(case, self.args.launcher + [self.program("decomment")],
                                   self.args.windows)
        if failures:
            self.fail(where, f"typed {typed!r} at decomment:\n" + "\n".join(failures))

    def program(self, name):
        return os.path.join(self.args.bin, name + (".exe" if self.args.windows else ""))

    def block(self, where, lines):
        """An example block: commands and what each prints."""
        if not lines or not lines[0].startswith("$ "):
            self.fail(where, "a block with a '$ ' line must start with one")
            return
        steps = []
        for line in lines:
            if line.startswith("$ "):
                steps.append((line[2:], []))
            else:
                steps[-1][1].append(line)
        for command, output in steps:
            if command == "decomment":
                self.terminal(where, output[0] if output else "", "\n".join(output) + "\n")
            elif output and output[-1].endswith("$"):
                self.shell(where, command, "\n".join(output)[:-1])
            else:
                self.shell(where, command, "".join(line + "\n" for line in output))

    def table(self, where, rows):
        """An example table of decomment: a line, and its output line."""
        for row in rows:
            cells = [cell.strip() for cell in row.strip().strip("|").split("|")]
            spans = [re.findall(r"`([^`]*)`", cell) for cell in cells[:2]]
            if len(cells) < 2 or len(spans[0]) != 1 or not spans[1]:
                self.fail(where, f"an example row is not a line and its output: {row}")
                continue
            self.gives(where, spans[0][0], spans[1][0])

    def gives(self, where, line, output):
        self.shell(where, f"printf '%s\\n' {quote(line)} | decomment",
                   f"Input: {output if output.startswith('Output:') else 'Output: ' + output}\n")

    def markdown(self, path):
        with open(path, encoding="utf-8") as file:
            lines = file.read().split("\n")
        fence = None
        block = []
        indent = 0
        for number, line in enumerate(lines, 1):
            where = f"{path}:{number}"
            stripped = line.strip()
            if fence is not None:
                if stripped.startswith("```"):
                    if any(entry.startswith("$ ") for entry in block):
                        self.block(f"{path}:{fence}", block)
                    fence = None
                else:
                    block.append(line[indent:])
                continue
            if stripped.startswith("```"):
                # A block inside a list item is indented with it.
                fence, block, indent = number, [], len(line) - len(line.lstrip())
            elif re.match(r"^\|\s*Line\s*\|\s*Output line\s*\|\s*$", stripped):
                rows = []
                for row in lines[number + 1:]:
                    if not row.strip().startswith("|"):
                        break
                    rows.append(row)
                self.table(where, rows)
            elif stripped.startswith("|") and re.search(r"\boutput\b", stripped, re.I) and \
                    re.search(r"\|\s*-+", lines[number] if number < len(lines) else ""):
                self.fail(where, f"a table that speaks of output is not an example table: {line}")

    def manual(self, path):
        """The EXAMPLES section of a manual page, from its roff source."""
        with open(path, encoding="utf-8") as file:
            source = file.read().split("\n")
        starts = [i for i, line in enumerate(source) if line.startswith(".SH EXAMPLES")]
        if not starts:
            self.fail(path, "no EXAMPLES section")
            return
        section = []
        for line in source[starts[0] + 1:]:
            if line.startswith(".SH "):
                break
            section.append(line)
        where = f"{path} EXAMPLES"
        block = None
        item = None
        for line in section + [".PP"]:
            if block is not None:
                if line.startswith(".EE"):
                    self.block(where, block)
                    block = None
                else:
                    block.append(roff_text(line))
                continue
            if line.startswith(".") and not line.startswith((".B ", ".RB ")):
                if item is not None:
                    self.item(where, item)
                item = [] if line.startswith(".IP \\(bu") else None
                if line.startswith(".EX"):
                    block = []
            elif item is not None:
                item.append(line)

    def item(self, where, lines):
        """A list item of the EXAMPLES section: its bold spans are lines, or their output."""
        spans = []
        words = []
        for line in lines:
            if line.startswith((".B ", ".RB ")):
                spans += [roff_text(span) for span in re.findall(r'"((?:[^"\\]|\\.)*)"', line)]
            else:
                words.append(line)
        text = " ".join(words)
        if len(spans) == 2 and text.startswith("gives"):
            self.gives(where, spans[0], spans[1])
        elif spans and "come out unchanged" in text:
            for example in spans:
                self.gives(where, example, example)
        else:
            self.fail(where, f"an example that is not understood: {' '.join(lines)}")


def roff_text(line):
    """The text that a line of roff shows: fonts changes dropped, escapes for the characters."""
    line = re.sub(r"\\f[BIRP]", "", line)
    for escape_, char in (("\\(aq", "'"), ("\\(lq", "\u201c"), ("\\(rq", "\u201d"),
                          ("\\-", "-"), ("\\ ", " "), ("\\e", "\\")):
        line = line.replace(escape_, char)
    return line


def quote(text):
    return "'" + text.replace("'", "'\\''") + "'"


def wrappers(args, directory):
    """Commands named after the programs that start them through the launcher."""
    for name in PROGRAMS:
        path = os.path.join(directory, name)
        words = " ".join(quote(word) for word in args.launcher)
        target = quote(os.path.join(args.bin, name + (".exe" if args.windows else "")))
        with open(path, "w", encoding="utf-8") as file:
            file.write(f'#!/bin/sh\nexec {words} {target} "$@"\n')
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True, help="the folder of the built programs")
    parser.add_argument("--windows", action="store_true", help="the programs are .exe files")
    parser.add_argument("--launcher", action="append", default=[],
                        help="a word of the command that starts the programs (repeat)")
    parser.add_argument("--manual", action="append", default=[], help="a manual page (repeat)")
    parser.add_argument("markdown", nargs="*")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as directory:
        bin_dir = args.bin
        if args.launcher:
            wrappers(args, directory)
            bin_dir = directory
        examples = Examples(args, bin_dir)
        counts = []
        for read, paths in ((examples.markdown, args.markdown), (examples.manual, args.manual)):
            for path in paths:
                before = examples.checked
                read(path)
                counts.append((path, examples.checked - before))
                if examples.checked == before:
                    examples.fail(path, "no example found: a file given must hold one")
    for path, count in counts:
        print(f"{path}: {count} examples")
    if examples.failures:
        sys.exit("\n".join(examples.failures))
    print(f"{examples.checked} examples hold")


if __name__ == "__main__":
    main()
