# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
"""Runs decomment or extremum on generated input and compares each run's standard output, standard
error and exit status with a model of the program written here, apart from its sources. The
generator is seeded, so a failure can be replayed exactly.

usage: run_model.py decomment|extremum <seed> <count> <work directory> <command>...

The command is the program, or an emulator and its words followed by the program."""

import os
import random
import re
import subprocess
import sys

# The shared escapes, imported without leaving bytecode beside them in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from escapes import render  # noqa: E402 pylint: disable=wrong-import-position

USAGE = (b"Invalid option. -l for largest number or -s for smallest\n"
         b"number followed by ten numbers.")
INT_MIN, INT_MAX = -2**31, 2**31 - 1
# A comment, closed or running to the end of the text; the closing is sought after the opening's
# two characters, so "/*/" opens one and does not close it.
COMMENT = re.compile(rb"/\*.*?\*/|/\*.*", re.DOTALL)
# A number as the C library reads one in base 10: blanks, a sign, then digits; anything else is 0.
NUMBER = re.compile(rb"[ \t\n\v\f\r]*([+-]?[0-9]+)")
FAILURES_SHOWN = 5


def model_decomment(data):
    """What decomment prints for its standard input: the first line, at most 99 bytes and cut at
    its first NUL, without its line feed and without its comments."""
    line = data[:99]
    if b"\n" in line:
        line = line[:line.index(b"\n") + 1]
    line = line.split(b"\0")[0].removesuffix(b"\n")
    return b"Input: Output: " + COMMENT.sub(b"", line) + b"\n"


def to_int(arg):
    """An argument's number, held to the range of a 32-bit int."""
    match = NUMBER.match(arg)
    return min(max(int(match.group(1)) if match else 0, INT_MIN), INT_MAX)


def model_extremum(args):
    """What extremum prints for its arguments."""
    if len(args) < 2:
        return USAGE
    if args[0] not in (b"-l", b"-s"):
        return b"Invalid option.\n"
    numbers = [to_int(arg) for arg in args[1:]]
    if args[0] == b"-l":
        return b"The largest number is %d\n" % max(numbers)
    return b"The smallest number is %d\n" % min(numbers)


class Generator(random.Random):
    """The seeded inputs of the runs."""

    def pick(self, choices):
        return choices[self.randrange(len(choices)):][:1]

    def line(self):
        """A line rich in delimiters, line feeds, NULs and raw bytes, short, near the 99-byte limit
        or far past it, with or without a final line feed; or, one time in four, a clean line (no
        line feed or NUL inside) of 97 to 102 bytes or longer, which reaches the 99-byte cut."""
        kind = self.randrange(12)
        if kind >= 9:
            length = 97 + self.randrange(6) if kind < 11 else 103 + self.randrange(200)
            data = b"".join(self.pick(b"/*ab '\"x=;\t\r\x1a\xff") for _ in range(length))
            return data + b"\n" if self.randrange(2) else data
        length = (self.randrange(4) if kind == 0 else self.randrange(40) if kind < 6
                  else 90 + self.randrange(20) if kind < 8 else 100 + self.randrange(5000))
        data = bytearray()
        for _ in range(length):
            roll = self.randrange(100)
            data += (self.pick(b"/*") if roll < 35 else b"\n" if roll < 38 else b"\0" if roll < 41
                     else self.pick(b"\r\x1a\t") if roll < 44
                     else bytes([self.randrange(256)]) if roll < 52 else self.pick(b"ab '\"x=;"))
        if self.randrange(5):
            data += b"\n"
        return bytes(data)

    def number(self):
        """An argument read as a number: blanks, signs, digits (sometimes 30 of them), trailing
        junk, or raw bytes other than NUL."""
        if self.randrange(20) == 0:
            return bytes(1 + self.randrange(255) for _ in range(self.randrange(8)))
        data = b""
        if self.randrange(6) == 0:
            data += b"".join(self.pick(b" \t\n\v\f\r") for _ in range(1 + self.randrange(3)))
        data += self.choice([b"-", b"-", b"+", b"+-", b"", b"", b"", b""])
        digits = 0 if self.randrange(6) == 0 else 1 + self.randrange(
            30 if self.randrange(5) == 0 else 10)
        data += b"".join(self.pick(b"0123456789") for _ in range(digits))
        if self.randrange(5) == 0:
            data += self.pick(b"ab x.-+9/:")
        return data

    def arguments(self):
        option = self.randrange(10)
        args = [b"-l" if option < 4 else b"-s" if option < 8 else self.choice(
            [b"-x", b"-L", b"--l", b"l", b"", b"-l ", b"-s\t", b"-ls", b"-"])]
        kind = self.randrange(50)
        count = (0 if kind < 4 else 1 + self.randrange(12) if kind < 49
                 else 200 + self.randrange(2000))
        return args + [self.number() for _ in range(count)]


def run(command, args, data, work):
    """The program's standard output, standard error and exit status (128 and the signal for a
    program that a signal ended), with data in a file as its standard input."""
    path = os.path.join(work, "stdin")
    with open(path, "wb") as file:
        file.write(data)
    with open(path, "rb") as stdin:
        try:
            result = subprocess.run(command + args, stdin=stdin, capture_output=True, check=False)
        except OSError as error:
            sys.exit(f"run_model: cannot start {command[0]}: {error}")
    status = 128 - result.returncode if result.returncode < 0 else result.returncode
    return result.stdout, result.stderr, status


def whole_number(what, text):
    if not re.fullmatch(r"[0-9]+", text):
        sys.exit(f'run_model: the {what} "{text}" is not a whole number')
    return int(text)


def main(argv):
    if len(argv) < 6 or argv[1] not in ("decomment", "extremum"):
        sys.exit(__doc__.split("\n\n")[1])
    which, work, command = argv[1], argv[4], argv[5:]
    seed = whole_number("seed", argv[2])
    count = whole_number("count", argv[3])
    # A run of no case would pass having checked nothing.
    if count == 0:
        sys.exit("run_model: a count of 0 runs checks nothing")
    generate = Generator(seed)
    failures = []
    for i in range(count):
        if which == "decomment":
            data, args = generate.line(), []
            what, want = f"input {render(data, 300)}", model_decomment(data)
        else:
            data, args = b"", generate.arguments()
            what = "arguments " + " ".join(render(arg, 300) for arg in args)
            want = model_extremum(args)
        out, err, status = run(command, args, data, work)
        if out != want or err or status != 0:
            failures.append(f"{which} run {i} of seed {seed}, {what}\n"
                            f"  expected {render(want, 300)}, status 0\n"
                            f"  got      {render(out, 300)}, status {status}"
                            + (f"\n  standard error: {render(err, 300)}" if err else ""))
            if len(failures) == FAILURES_SHOWN:
                break
    if failures:
        sys.exit("\n".join(failures) + f"\n{which}: runs differ from the model")
    print(f"{count} runs of {which} matched the model (seed {seed})")


if __name__ == "__main__":
    main(sys.argv)
