# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
"""The cost of whole runs, beside the cost of doing nothing.

Instructions are counted by callgrind (the same count on a busy machine as on an idle one), peak
resident memory comes from /usr/bin/time -v, system calls from strace (as steady as the instruction
counts), and the wall time of whole runs of the dynamic and the static build from hyperfine. Each
row is judged against its own target; the figures are reported, never enforced: the script fails
only when a run cannot be measured.
"""

import argparse
import dataclasses
import json
import os
import re
import subprocess
import sys
import time

TYPICAL = b"x = 1; /* note */ y = 2;\n"
LINE_OF_99 = b"/* " + b"x" * 93 + b" */\n"  # 99 bytes before the line feed: a line cut at 99
MORE_AFTER = TYPICAL + b"0123456789abcdef" * 6400  # the line, then 100 KiB for the next reader


@dataclasses.dataclass(frozen=True)
class Run:
    """A run measured against the empty program."""
    name: str
    label: str
    stdin: bytes
    pipe: bool  # standard input is a pipe rather than a file
    program: str
    arguments: list
    most_dynamic: int | None  # the most instructions above the empty program, dynamic build
    most_static: int | None  # the same, static build


@dataclasses.dataclass(frozen=True)
class SyscallRun:
    """A run of decomment whose reads and seeks of standard input are counted."""
    name: str
    label: str
    stdin: bytes
    kept: int  # the bytes of standard input that the line takes


@dataclasses.dataclass(frozen=True)
class Cost:
    """What one run took."""
    instructions: int
    peak_kib: int


# The targets are instructions above the empty program of the same build, which is all that the
# program itself decides: the empty program's own cost is the loader's and the C library's start,
# and differs from one machine to another with the libraries installed.
RUNS = [
    Run("empty", "empty program", b"", False, "empty_program", [], None, None),
    Run("typical", "decomment, typical line", TYPICAL, False, "decomment", [], 20000, 8000),
    Run("line99", "decomment, 99-byte line", LINE_OF_99, False, "decomment", [], 40000, 18000),
    Run("more", "decomment, pipe with 100 KiB more", MORE_AFTER, True, "decomment", [], 25000,
        8000),
    Run("extremum3", "extremum -s 4 -2 9", b"", False, "extremum", ["-s", "4", "-2", "9"], 13000,
        8000),
    Run("extremum10", "extremum -l, ten numbers", b"", False, "extremum",
        ["-l", "3", "9", "-4", "9", "1", "12", "-7", "0", "5", "8"], 13000, 8000),
]
# From a file the reads and seeks of standard input are at most FILE_TARGET whatever the line;
# from a pipe, one read for each byte kept and at most one more.
SYSCALL_RUNS = [
    SyscallRun("typical", "typical line", TYPICAL, len(TYPICAL)),
    SyscallRun("line99", "99-byte line", LINE_OF_99, 99),
]
FILE_TARGET = 5
INPUT_CALLS = r"^(read|readv|lseek|_llseek)$"

WALL_ROUNDS = 3
WALL_RUNS = 700  # in each round
WALL_TARGET = 0.5
# The static decomment against the static empty program, both started through with_input on the
# same file.
WALL_FLOOR_TARGETS = {"typical": 1.12, "line99": 1.15}


def run(command, stdin, pipe):
    """Runs command with the file stdin on standard input, or its bytes through a pipe; returns
    the exit status and standard error."""
    with open(stdin, "rb") as file:
        streams = {"input": file.read()} if pipe else {"stdin": file}
        result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                check=False, **streams)
    return result.returncode, result.stderr.decode(errors="replace")


def measure(args, directory, name, data, pipe, program, arguments):
    """The Cost of one run of directory/program."""
    command = [built(directory, program)] + arguments
    stdin = os.path.join(args.work_dir, name + ".stdin")
    with open(stdin, "wb") as file:
        file.write(data)
    out = os.path.join(args.work_dir, name + ".callgrind")
    status, errors = run([args.valgrind, "--tool=callgrind", "--callgrind-out-file=" + out]
                         + command, stdin, pipe)
    summary = re.search(r"^summary: (\d+)$", read_text(out), re.MULTILINE)
    if status != 0 or summary is None:
        sys.exit(f"callgrind could not measure {name} (status {status}):\n{errors}")
    status, usage = run([args.time, "-v"] + command, stdin, pipe)
    peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", usage)
    if status != 0 or peak is None:
        sys.exit(f"{args.time} -v could not measure {name} (status {status}):\n{usage}")
    return Cost(int(summary.group(1)), int(peak.group(1)))


def read_text(path):
    """What a measuring tool wrote to path: nothing where it wrote no file."""
    try:
        with open(path, encoding="utf-8") as file:
            return file.read()
    except FileNotFoundError:
        return ""


def built(tree, program):
    """A program of a build tree: the two shipped ones in its bin/, the others in its tests/."""
    folder = "bin" if program in ("decomment", "extremum") else "tests"
    return os.path.join(tree, folder, program)


def verdict(within, target):
    return f"{'within' if within else 'OVER'} {target}"


def cost_table(args, directory, static, say):
    """The instructions of every run, and what it costs above the empty program's run, as a count
    and as a ratio; returns the rows over target."""
    say("run                                 instructions   above empty    ratio   peak memory (KiB)"
        "   target")
    figures = {}
    over = 0
    for row in RUNS:
        cost = measure(args, directory, row.name, row.stdin, row.pipe, row.program, row.arguments)
        figures[row.name] = cost
        above = cost.instructions - figures["empty"].instructions
        ratio = cost.instructions / figures["empty"].instructions
        most = row.most_static if static else row.most_dynamic
        target = ""
        if most is not None:
            target = verdict(above <= most, f"{most:,}")
            over += above > most
        say(f"{row.label:34}{cost.instructions:14}{above:14}{ratio:9.3f}{cost.peak_kib:20}   "
            f"{target}".rstrip())
    return figures, over


def system_calls(args, directory, name, data, pipe, program):
    """All the system calls of one run of directory/program, and the reads and seeks of its
    standard input among them."""
    command = [built(directory, program)]
    stdin = os.path.join(args.work_dir, name + ".stdin")
    with open(stdin, "wb") as file:
        file.write(data)
    summary = os.path.join(args.work_dir, name + ".strace-c")
    status, errors = run([args.strace, "-f", "-c", "-o", summary] + command, stdin, pipe)
    total = re.search(r"^\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)\s+(?:\d+\s+)?total$",
                      read_text(summary), re.MULTILINE)
    if status != 0 or total is None:
        sys.exit(f"strace -c could not count the calls of {name} (status {status}):\n{errors}")
    trace = os.path.join(args.work_dir, name + ".strace")
    status, errors = run([args.strace, "-f", "-o", trace, "-e", "trace=/" + INPUT_CALLS] + command,
                         stdin, pipe)
    if status != 0:
        sys.exit(f"strace could not trace {name} (status {status}):\n{errors}")
    with open(trace, encoding="utf-8") as file:
        on_stdin = sum(1 for line in file if re.match(r"^(\d+ +)?\w+\(0,", line))
    return int(total.group(1)), on_stdin


def syscall_table(args, directory, static, say):
    """The system calls of decomment's runs beside the empty program's; returns the rows over
    target."""
    build = "static" if static else "dynamic"
    say("run                                    all calls   reads and seeks of stdin   target")
    total, _ = system_calls(args, directory, f"calls_{build}_empty", b"", False, "empty_program")
    say(f"{'empty program':37}{total:12}")
    over = 0
    for row in SYSCALL_RUNS:
        for kind in ("file", "pipe"):
            total, on_stdin = system_calls(args, directory, f"calls_{build}_{row.name}_{kind}",
                                           row.stdin, kind == "pipe", "decomment")
            most = row.kept + 1 if kind == "pipe" else FILE_TARGET
            over += on_stdin > most
            say(f"{f'decomment, {row.label}, {kind}':37}{total:12}{on_stdin:27}   "
                f"{verdict(on_stdin <= most, most)}")
    return over


def growth(args, empty, say):
    """The cost of each number to extremum -l, beyond the empty program's."""
    say("numbers     instructions   per number")
    per = {}
    for count in (10, 1000, 100000):
        numbers = [str(n) for n in range(1, count + 1)]
        instructions = measure(args, args.dynamic_build, f"extremum_{count}", b"", False,
                               "extremum", ["-l"] + numbers).instructions
        per[count] = (instructions - empty) / count
        say(f"{count:8}{instructions:17}{per[count]:13.1f}")
    spread = max(per[1000], per[100000]) / min(per[1000], per[100000])
    say(f"per number, 1,000 against 100,000 numbers, {spread:.2f} times: "
        f"{verdict(spread <= 1.5, '1.5')}")
    return spread > 1.5


def idlest_processor():
    """Of the processors this process may use, the one that was idle longest over a moment."""
    def idle():
        with open("/proc/stat", encoding="utf-8") as file:
            return {int(fields[0][3:]): int(fields[4]) for fields in
                    (line.split() for line in file) if re.match(r"cpu\d+$", fields[0])}
    before = idle()
    time.sleep(0.5)
    after = idle()
    allowed = os.sched_getaffinity(0)
    return max(allowed, key=lambda cpu: after.get(cpu, 0) - before.get(cpu, 0))


def wall_times(args, say):
    """hyperfine's wall time of runs of both builds, all pinned to the idlest processor, which
    steadies them: for each command the lowest of its medians over a few rounds, so that a round
    that something else disturbed does not count. decomment reads its line from a file through
    with_input, whose own cost (a run of the static empty program through it, less one without) is
    taken off again against the other builds; against the static empty program reading the same
    file through the same launcher, it stays on both sides."""
    launcher = built(args.dynamic_build, "with_input")
    typical = os.path.join(args.work_dir, "typical.stdin")
    line99 = os.path.join(args.work_dir, "line99.stdin")
    commands = {}
    for build, directory in (("dynamic", args.dynamic_build), ("static", args.static_build)):
        commands[build, "empty"] = built(directory, "empty_program")
        commands[build, "typical"] = f"{launcher} {typical} {built(directory, 'decomment')}"
        commands[build, "extremum"] = built(directory, "extremum") + " -s 4 -2 9"
    static_empty = built(args.static_build, "empty_program")
    commands["launched", "empty"] = f"{launcher} /dev/null {static_empty}"
    commands["launched", "typical"] = f"{launcher} {typical} {static_empty}"
    commands["static", "line99"] = f"{launcher} {line99} {built(args.static_build, 'decomment')}"
    exported = os.path.join(args.work_dir, "hyperfine.json")
    processor = idlest_processor()
    medians = dict.fromkeys(commands, float("inf"))
    for _ in range(WALL_ROUNDS):
        result = subprocess.run([args.hyperfine, "-N", "--style", "none", "--warmup", "100",
                                 "--runs", str(WALL_RUNS), "--export-json", exported]
                                + list(commands.values()),
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False,
                                preexec_fn=lambda: os.sched_setaffinity(0, {processor}))
        if result.returncode != 0:
            sys.exit(f"hyperfine could not time the runs (status {result.returncode}):\n"
                     + result.stderr.decode(errors="replace"))
        with open(exported, encoding="utf-8") as file:
            timings = json.load(file)["results"]
        for key, timing in zip(commands, timings):
            medians[key] = min(medians[key], timing["median"] * 1e6)
    launched = medians["launched", "empty"] - medians["static", "empty"]
    say("run                              dynamic (us)    static (us)   static / dynamic   target")
    over = 0
    for key, label in (("empty", "empty program"), ("typical", "decomment, typical line"),
                       ("extremum", "extremum -s 4 -2 9")):
        dynamic, static = medians["dynamic", key], medians["static", key]
        if key == "typical":
            dynamic, static = dynamic - launched, static - launched
        ratio = static / dynamic
        target = ""
        if key != "empty":
            target = verdict(ratio <= WALL_TARGET, f"{WALL_TARGET}")
            over += ratio > WALL_TARGET
        say(f"{label:27}{dynamic:18.1f}{static:16.1f}{ratio:19.3f}   {target}".rstrip())
    say(f"the lowest median of {WALL_ROUNDS} rounds, on processor {processor}; decomment reads its "
        f"line from a file, through with_input ({launched:.1f} us, taken off)")
    say()
    say("static run, through with_input from a file        (us)   / empty program   target")
    floor = medians["launched", "typical"]
    say(f"{'empty program, typical line':44}{floor:12.1f}{1:18.3f}")
    for key, label in (("typical", "decomment, typical line"), ("line99", "decomment, 99-byte line")):
        ratio = medians["static", key] / floor
        most = WALL_FLOOR_TARGETS[key]
        over += ratio > most
        say(f"{label:44}{medians['static', key]:12.1f}{ratio:18.3f}   "
            f"{verdict(ratio <= most, f'{most:.2f}')}")
    return over


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("valgrind", "time", "hyperfine", "strace", "dynamic-build", "static-build",
                   "work-dir"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    os.makedirs(args.work_dir, exist_ok=True)
    lines = []

    def say(line=""):
        print(line, flush=True)
        lines.append(line)

    say("Cost of one run: instructions (callgrind) and peak resident memory (/usr/bin/time -v)")
    say()
    figures, over = cost_table(args, args.dynamic_build, False, say)
    say()
    say("Growth of extremum -l: instructions per number, beyond the empty program's")
    say()
    over += growth(args, figures["empty"].instructions, say)
    say()
    say("System calls of a run (strace -f -c), and those that read or seek standard input")
    say()
    over += syscall_table(args, args.dynamic_build, False, say)

    say()
    say("The static build (musl, static-pie): instructions and peak resident memory")
    say()
    _, static_over = cost_table(args, args.static_build, True, say)
    over += static_over
    say()
    over += syscall_table(args, args.static_build, True, say)
    say()
    say(f"Wall time of whole runs (hyperfine, {WALL_ROUNDS} rounds of {WALL_RUNS} runs each): "
        "static against dynamic")
    say()
    over += wall_times(args, say)
    say()
    say("every row within its target" if over == 0 else f"{over} rows OVER their targets")
    with open(os.path.join(args.work_dir, "costs.txt"), "w", encoding="utf-8") as file:
        file.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
