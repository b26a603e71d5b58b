# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
"""Runs one case of an end-to-end table and compares what the program did, byte for byte.

usage: run_case.py <config.json> <row.json> <work directory>

The config names the program, the launcher (a list of words), whether the target is Windows and
the strace that injects seek faults (or why there is none); the row is the case as
add_e2e_table.cmake parsed it ("case", "pipe" and the keywords of check()), see there."""

import json
import os
import subprocess
import sys
import threading

# The shared escapes, imported without leaving bytecode beside them in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from escapes import EscapeError, decode, render  # noqa: E402 pylint: disable=wrong-import-position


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


def run(config, row, work):
    """The case's failures, one text each."""
    os.makedirs(work, exist_ok=True)
    data = decode(row.get("IN", "")) * int(row.get("REPEAT", 1))
    skip = int(row.get("SKIP", 0))
    command = []
    if "SEEK_FAILS" in row:
        command += [config["strace"], "-o", os.devnull, "-einject=/^(_llseek|lseek)$:error="
                    f"{row.get('SEEK_ERROR', 'EIO')}:when={row['SEEK_FAILS']}"]
    command += config["launcher"] + [config["program"]]
    command += [os.fsdecode(decode(word)) for word in row.get("ARGS", [])]
    if "SEQUENCE" in row:
        first, last = (int(number) for number in row["SEQUENCE"])
        step = 1 if last >= first else -1
        command += [str(number) for number in range(first, last + step, step)]

    # Standard input: a directory, a device, or IN behind a hole of SKIP bytes in a file, read
    # through a pipe where the row says so; an earlier reader takes the SKIP bytes first.
    writer = None
    if row.get("STDIN_DIRECTORY"):
        stdin = os.open(work, os.O_RDONLY)
    elif "STDIN_DEVICE" in row:
        stdin = os.open(row["STDIN_DEVICE"], os.O_RDONLY)
    elif row["pipe"]:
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

    def start(stdout, **options):
        try:
            return subprocess.Popen(command, stdin=options.pop("stdin", stdin), stdout=stdout,
                                    stderr=errors, **options)
        except OSError as error:
            sys.exit(f"{row['case']}: cannot start {command[0]}: {error}")

    got = {}
    if row.get("READER_GONE"):
        # The reader takes the bytes of OUT and goes before the program reads its input; the
        # program ignores SIGPIPE, as Python does, so its next write fails with EPIPE.
        program = start(subprocess.PIPE, stdin=subprocess.PIPE, restore_signals=False)
        got["out"] = program.stdout.read(len(decode(row.get("OUT", ""))))
        program.stdout.close()
        feed(data, os.dup(program.stdin.fileno()))
        program.stdin.close()
    elif row.get("STDOUT_FULL"):
        with open("/dev/full", "wb") as full:
            program = start(full)
    else:
        program = start(subprocess.PIPE,
                        preexec_fn=(lambda: os.close(0)) if row.get("STDIN_CLOSED") else None)
        got["out"] = program.stdout.read()
    status = program.wait()
    # A second reader of the same input: cat, or the program again.
    if "REST" in row:
        got["rest"] = read_all(stdin)
    elif "AGAIN" in row:
        again = start(subprocess.PIPE)
        got["again"] = again.stdout.read()
        again.wait()
    os.close(stdin)
    if writer:
        writer.join()
    errors.seek(0)

    failures = []
    if status != int(row.get("EXIT", 0)):
        failures.append(f"exit status: expected {row.get('EXIT', 0)}, got {status}")
    # Text-mode output on Windows writes each line feed as CR LF.
    for key, keyword, what, text_mode in (
            ("out", "OUT", "standard output", True),
            ("rest", "REST", "what the next reader got", False),
            ("again", "AGAIN", "standard output of the second run", True)):
        if key in got:
            want = decode(row.get(keyword, ""))
            if text_mode and config["windows"]:
                want = want.replace(b"\n", b"\r\n")
            if got[key] != want:
                failures.append(f"{what}:\n  expected {render(want)}\n  got      {render(got[key])}")
    with errors:
        written = errors.read()
    if written:
        failures.append(f"standard error: expected nothing, got {render(written)}")
    return failures


def main():
    with open(sys.argv[1], encoding="utf-8") as file:
        config = json.load(file)
    with open(sys.argv[2], encoding="utf-8") as file:
        row = json.load(file)
    if "SEEK_FAILS" in row and not config["strace"]:
        print(f"skipped: {row['case']}, since {config['no_strace']}")
        return
    try:
        failures = run(config, row, sys.argv[3])
    except EscapeError as error:
        sys.exit(f"case {row['case']}: {error}")
    if failures:
        sys.exit(f"{row['case']} failed\n" + "\n".join(failures))
    print(f"{row['case']}: passed")


if __name__ == "__main__":
    main()
