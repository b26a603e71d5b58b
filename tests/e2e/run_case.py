# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
"""Runs one case of an end-to-end table and compares what the program did, byte for byte.

usage: run_case.py <table> --list [--windows] [--no-strace <why>]
       run_case.py <table> <case> --program <file> --work <directory> [--windows]
                   (--strace <strace> | --no-strace <why>) [--launcher=<word>]...

--list prints the names of the table's cases that hold for the target, one a line. A case runs
its program (through the launcher's words, each given as --launcher=<word>, a form that a
cmake -P wrapper passes on whole) in the work directory; --windows says that the
program is a Windows one, and --strace names the strace that injects seek faults, or --no-strace
says why none can: the cases that need it are then left out, and --list names them on standard
error, once. A table is TOML, one entry of "case" for each (tests/common/case_table.py),
with these keys:
  in            standard input (default empty)
  repeat        standard input is in this many times over
  out           standard output (default none); a Windows program writes each line feed as a
                carriage return and a line feed, as text-mode output does
  exit          the exit status (default 0); standard error must stay empty
  args          the arguments, each a text without NUL
  sequence      [first, last]: the integers from first to last, in order, follow args
  rest          a second reader, cat, reads on from the same standard input after the program,
                and must get this
  again         the program runs a second time on the same standard input, and must write this
  from          "file" or "pipe": with rest or again, the one kind of standard input to run from
  skip          standard input starts with this many zero bytes (in a file, a hole), which an
                earlier reader takes before the program starts (POSIX hosts only)
  seek_fails    the program's seeks that strace's "when" names ("3" for the third, "2+" for the
                second and every one after it) fail, through strace's fault injection; a build
                whose program strace cannot reach leaves the case out (--no-strace)
  seek_error    the error of those seeks, EIO unless given
  stdin_device  standard input is this device of the host, such as /dev/zero, instead of in
  stdin_directory = true  standard input is a directory, so reading from it fails (not on a
                Windows host)
  stdin_closed = true     the program starts with standard input closed (POSIX only)
  stdout_full = true      standard output is /dev/full, so writing to it fails (never on Windows)
  reader_gone = true      standard output is a pipe whose reader takes the bytes of out and goes
                away before the program reads its input; SIGPIPE is ignored, so the next write
                fails with EPIPE (POSIX only)
in, out, rest, again and each of args are texts of tests/common/escapes.py (decode_text). A case
with rest or again is two, <name>.file and <name>.pipe: standard input is a file in one and a pipe
in the other; from keeps the one it names, so that two cases of one name may each hold for one
kind."""

import os
import subprocess
import sys
import threading

# The shared escapes and tables, imported without leaving bytecode beside them in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
# pylint: disable=wrong-import-position
from case_table import CaseError, chosen_case, command_line, read_cases, report  # noqa: E402
from escapes import EscapeError, decode_text, render  # noqa: E402

TEXTS = ("in", "out", "rest", "again")
NUMBERS = ("repeat", "exit", "skip")
WORDS = ("seek_fails", "seek_error", "stdin_device", "from")
FLAGS = ("stdin_directory", "stdin_closed", "stdout_full", "reader_gone")
KEYS = TEXTS + NUMBERS + WORDS + FLAGS + ("args", "sequence")
KINDS = {int: "a whole number", str: "a string", bool: "true or false"}
HOST_WINDOWS = os.name == "nt"


def check(case):
    """The case with its texts decoded, or a CaseError for what is not well formed."""
    name = case["name"]
    try:
        for key in TEXTS:
            if key in case:
                case[key] = decode_text(case[key])
        case["args"] = [decode_text(arg) for arg in case.get("args", [])]
    except EscapeError as error:
        raise CaseError(f"case {name}: {error}") from None
    for key, kind in [(key, int) for key in NUMBERS] + [(key, str) for key in WORDS] + [
            (key, bool) for key in FLAGS]:
        if key in case and not isinstance(case[key], kind):
            raise CaseError(f"case {name}: {key} takes {KINDS[kind]}, not {case[key]!r}")
    if "sequence" in case and (len(case["sequence"]) != 2 or not all(
            isinstance(number, int) for number in case["sequence"])):
        raise CaseError(f"case {name}: sequence takes [first, last]")
    if any(b"\0" in arg for arg in case["args"]):
        raise CaseError(f"case {name}: an argument cannot hold a NUL")
    if case.get("from", "file") not in ("file", "pipe") or (
            "from" in case and "rest" not in case and "again" not in case):
        raise CaseError(f"case {name}: from takes file or pipe, with rest or again")
    return case


def holds(case, windows):
    """Whether the case can run for the target from this host: a Windows host cannot open a
    directory as standard input, nor offer a full device, and closing standard input or a reader
    that goes away takes a POSIX host and program."""
    return not ((case.get("stdout_full") and windows)
                or (case.get("stdin_directory") and HOST_WINDOWS)
                or ((case.get("stdin_closed") or case.get("reader_gone"))
                    and (windows or HOST_WINDOWS))
                or (("skip" in case or "stdin_device" in case) and HOST_WINDOWS))


def load(path, windows, no_strace=None):
    """The cases of the table that hold for the target, by the name of each run, with whether its
    standard input is a pipe, and the names of those left out since no_strace says that no strace
    can inject their seek faults."""
    runs = {}
    left_out = []
    for case in read_cases(path, KEYS, windows):
        case = check(case)
        if not holds(case, windows):
            continue
        if no_strace and "seek_fails" in case:
            left_out.append(case["name"])
            continue
        kinds = [None]
        if "rest" in case or "again" in case:
            kinds = [case["from"]] if "from" in case else ["file", "pipe"]
        for kind in kinds:
            name = case["name"] + (f".{kind}" if kind else "")
            if name in runs:
                raise CaseError(f"case {name}: two cases of this name hold for the target")
            runs[name] = (case, kind == "pipe")
    return runs, left_out


def feed(data, write_end):
    """Writes data into a pipe, for as long as someone reads it."""
    try:
        with os.fdopen(write_end, "wb") as pipe:
            pipe.write(data)
    except BrokenPipeError:
        pass


def read_all(fd):
    chunks = []
    while chunk := os.read(fd, 65536):
        chunks.append(chunk)
    return b"".join(chunks)


def run(case, pipe, options):
    """The case's failures, one text each."""
    work = options.work
    os.makedirs(work, exist_ok=True)
    data = case.get("in", b"") * case.get("repeat", 1)
    skip = case.get("skip", 0)
    command = []
    if "seek_fails" in case:
        command += [options.strace, "-o", os.devnull, "-einject=/^(_llseek|lseek)$:error="
                    f"{case.get('seek_error', 'EIO')}:when={case['seek_fails']}"]
    command += options.launcher + [options.program]
    command += [os.fsdecode(arg) for arg in case["args"]]
    if "sequence" in case:
        first, last = case["sequence"]
        step = 1 if last >= first else -1
        command += [str(number) for number in range(first, last + step, step)]

    # Standard input: a directory, a device, or the input behind a hole of skip bytes in a file,
    # read through a pipe for a run from a pipe; an earlier reader takes the skip bytes first.
    writer = None
    if case.get("stdin_directory"):
        stdin = os.open(work, os.O_RDONLY)
    elif "stdin_device" in case:
        stdin = os.open(case["stdin_device"], os.O_RDONLY)
    elif pipe:
        stdin, write_end = os.pipe()
        writer = threading.Thread(target=feed, args=(bytes(skip) + data, write_end))
        writer.start()
        while skip > 0 and (taken := os.read(stdin, min(skip, 65536))):
            skip -= len(taken)
    else:
        path = os.path.join(work, "stdin")
        with open(path, "wb") as file:
            file.seek(skip)
            file.write(data)
        stdin = os.open(path, os.O_RDONLY | getattr(os, "O_BINARY", 0))
        os.lseek(stdin, skip, os.SEEK_SET)

    errors = open(os.path.join(work, "stderr"), "w+b")  # pylint: disable=consider-using-with

    def start(stdout, **popen):
        try:
            return subprocess.Popen(command, stdin=popen.pop("stdin", stdin), stdout=stdout,
                                    stderr=errors, **popen)
        except OSError as error:
            sys.exit(f"{options.case}: cannot start {command[0]}: {error}")

    got = {}
    if case.get("reader_gone"):
        # The reader takes the bytes of out and goes before the program reads its input; the
        # program ignores SIGPIPE, as Python does, so its next write fails with EPIPE.
        program = start(subprocess.PIPE, stdin=subprocess.PIPE, restore_signals=False)
        got["out"] = program.stdout.read(len(case.get("out", b"")))
        program.stdout.close()
        feed(data, os.dup(program.stdin.fileno()))
        program.stdin.close()
    elif case.get("stdout_full"):
        with open("/dev/full", "wb") as full:
            program = start(full)
    else:
        program = start(subprocess.PIPE,
                        preexec_fn=(lambda: os.close(0)) if case.get("stdin_closed") else None)
        got["out"] = program.stdout.read()
    status = program.wait()
    # A second reader of the same input: cat, or the program again.
    if "rest" in case:
        got["rest"] = read_all(stdin)
    elif "again" in case:
        again = start(subprocess.PIPE)
        got["again"] = again.stdout.read()
        again.wait()
    os.close(stdin)
    if writer:
        writer.join()
    errors.seek(0)

    failures = []
    if status != case.get("exit", 0):
        failures.append(f"exit status: expected {case.get('exit', 0)}, got {status}")
    # Text-mode output on Windows writes each line feed as CR LF.
    for key, what, text_mode in (("out", "standard output", True),
                                 ("rest", "what the next reader got", False),
                                 ("again", "standard output of the second run", True)):
        if key in got:
            want = case.get(key, b"")
            if text_mode and options.windows:
                want = want.replace(b"\n", b"\r\n")
            if got[key] != want:
                failures.append(f"{what}:\n  expected {render(want)}\n"
                                f"  got      {render(got[key])}")
    with errors:
        written = errors.read()
    if written:
        failures.append(f"standard error: expected nothing, got {render(written)}")
    return failures


def main():
    def own_options(parser):
        parser.add_argument("--work", help="the work directory of the run")
        parser.add_argument("--strace", help="the strace that injects seek faults")
        parser.add_argument("--no-strace", help="why no strace injects seek faults")

    parser, options = command_line(__doc__, own_options)
    if options.case and not (options.work and bool(options.strace) != bool(options.no_strace)):
        parser.error("a case takes --work, and --strace or --no-strace")

    def load_for_target(path, windows):
        runs, left_out = load(path, windows, options.no_strace)
        if left_out and options.list:
            print(f"run_case: {path} leaves out {', '.join(left_out)}, since {options.no_strace}",
                  file=sys.stderr)
        return runs

    chosen = chosen_case(options, load_for_target, "run_case")
    if chosen is not None:
        report(options.case, run(*chosen, options))


if __name__ == "__main__":
    main()
