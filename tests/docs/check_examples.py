# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
"""Runs every example of the documentation against the built programs and compares, byte for byte.

Markdown files and manual pages (rendered with groff) are read the same way:
  - an example block: lines that start with "$ " are commands, the lines after each its exact
    standard output; a last line that ends in "$" is output without a final line feed (the prompt
    that follows). "$ decomment" alone is typed at a terminal: the line after it is the prompt and
    what is typed, and the screen must show the block (run through run_terminal);
  - an example table, headed "| Line | Output line |": decomment given the line prints the output;
  - a manual page's list of lines that "give" a result, or "come out unchanged".
Any other block with a "$ " line, or another table that speaks of output, is an error: nothing is
skipped for being hard to run.
"""

import argparse
import os
import re
import stat
import subprocess
import sys
import tempfile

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
            self.fail(where, f"$ {command}\n  expected {expected!r}\n  got      "
                      f"{out.decode(errors='replace')!r} (exit {result.returncode}"
                      f"{', standard error ' + repr(result.stderr) if result.stderr else ''})")

    def terminal(self, where, typed_line, screen):
        """Types at decomment on a terminal; the screen must show exactly the example."""
        self.checked += 1
        if not typed_line.startswith("Input: "):
            self.fail(where, "an example typed at decomment starts with the prompt 'Input: '")
            return
        typed = typed_line[len("Input: "):]
        command = [self.args.run_terminal] + (["--windows"] if self.args.windows else [])
        command += ["--wait", "Input: ", "--type", escape(typed) + "\\r", "--screen",
                    escape(screen), "--"] + self.args.emulator + [self.program("decomment")]
        result = subprocess.run(command, capture_output=True, text=True, timeout=120,
                                check=False)
        if result.returncode != 0:
            self.fail(where, f"typed {typed!r} at decomment:\n{result.stderr}")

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
        rendered = subprocess.run(["groff", "-man", "-Tutf8", "-rLL=1000n", "-P-cbou", path],
                                  capture_output=True, text=True, check=True).stdout
        section = re.search(r"^EXAMPLES\n(.*?)^\S", rendered, re.MULTILINE | re.DOTALL)
        if section is None:
            self.fail(path, "no EXAMPLES section")
            return
        block = []
        for line in section.group(1).split("\n") + [""]:
            if line.startswith("           "):
                block.append(line[11:])
                continue
            if block:
                self.block(f"{path} EXAMPLES", block)
                block = []
            text = line.strip()
            gives = re.match(r"^• (.*) gives “(.*)”", text)
            same = re.match(r"^• (.*) and (.*) come out unchanged\.$", text)
            if gives:
                self.gives(f"{path} EXAMPLES", gives.group(1), gives.group(2))
            elif same:
                for example in same.groups():
                    self.gives(f"{path} EXAMPLES", example, example)
            elif text.startswith("• ") or text.startswith("$ "):
                self.fail(f"{path} EXAMPLES", f"an example that is not understood: {text}")


def escape(text):
    """Text in the escapes of run_terminal's arguments."""
    return text.replace("\\", "\\\\").replace("\n", "\\n")


def quote(text):
    return "'" + text.replace("'", "'\\''") + "'"


def wrappers(args, directory):
    """Commands named after the programs that start them through the emulator."""
    for name in PROGRAMS:
        path = os.path.join(directory, name)
        words = " ".join(quote(word) for word in args.emulator)
        target = quote(os.path.join(args.bin, name + (".exe" if args.windows else "")))
        with open(path, "w", encoding="utf-8") as file:
            file.write(f'#!/bin/sh\nexec {words} {target} "$@"\n')
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True, help="the folder of the built programs")
    parser.add_argument("--run-terminal", required=True)
    parser.add_argument("--windows", action="store_true", help="the programs are .exe files")
    parser.add_argument("--emulator", action="append", default=[],
                        help="a word of the command that starts the programs (repeat)")
    parser.add_argument("--manual", action="append", default=[], help="a manual page (repeat)")
    parser.add_argument("markdown", nargs="*")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as directory:
        bin_dir = args.bin
        if args.emulator:
            wrappers(args, directory)
            bin_dir = directory
        examples = Examples(args, bin_dir)
        for path in args.markdown:
            examples.markdown(path)
        for path in args.manual:
            examples.manual(path)
    if examples.failures:
        sys.exit("\n".join(examples.failures))
    print(f"{examples.checked} examples hold")


if __name__ == "__main__":
    main()
