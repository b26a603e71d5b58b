# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
"""Runs a program on a pseudo-terminal the way a person at a keyboard would: it waits for text on
the screen, types keys, and at the end compares the screen, the exit status and what the program
left unread in the terminal's input queue. The screen is drawn by pyte (Debian: python3-pyte).

usage: run_terminal.py <table> --list [--windows]
       run_terminal.py <table> <program>.<case> --program <file> [--windows] [--launcher=<word>]...

--list prints the cases of the table that hold for the target, one <program>.<case> a line; a
case runs its program through the launcher's words (an emulator's), if any, and --windows says
that the program runs in a Windows console (Wine). A table is TOML, one [[case]] a case
(tests/common/case_table.py), with these keys:
  name, program  the case is <program>.<name>
  args           the program's arguments, each a text
  console        the words that start the program inside a console session, after the launcher's
                 in place of the program; "{program}" in them stands for the program's Windows
                 path (Windows only)
  steps          done in order: {wait = TEXT} waits until TEXT is on the screen, {type = KEYS}
                 types KEYS (Enter is \\r, as a keyboard sends it), {eof = true} types end of input:
                 Ctrl-D, or in a Windows console Ctrl-Z and Enter (a console that echoes "^Z", as
                 Windows and Wine 10 do, echoes it for itself, and the screen is read without it)
  screen         the whole screen, its lines joined by \\n, down to the cursor's line
  shows          the screen holds this somewhere
  exit           the exit status (default 0)
  left           what stays unread on the terminal (default nothing; not checked in a Windows
                 console, which reads the terminal itself)
  gone           true: the terminal has gone away before the program starts (its other side is
                 closed, so writing to it fails)
  input          standard input is a file that holds this text, not the terminal
A text is one of tests/common/escapes.py (decode_text): escapes, or pieces repeated. An unknown or
cut escape is refused. Each step, and the end, is waited for at most 30 seconds.
"""

import fcntl
import os
import select
import struct
import subprocess
import sys
import tempfile
import termios
import time

import pyte

# The shared escapes and tables, imported without leaving bytecode beside them in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
# pylint: disable=wrong-import-position
from case_table import CaseError, chosen_case, command_line, read_cases, report  # noqa: E402
from escapes import EscapeError, decode_text, render  # noqa: E402

ROWS = 50
COLUMNS = 132  # wide enough for "Output: " and 99 characters on one line
WAIT_SECONDS = 30  # for each step and the end: well within the test's own time limit
KEYS = ("program", "args", "console", "steps", "screen", "shows", "exit", "left", "gone", "input")
TEXTS = ("screen", "shows", "left", "input")
STEPS = ("wait", "type", "eof")


class Screen(pyte.Screen):
    """What a terminal of ROWS by COLUMNS shows: the lines that scroll off the top are kept, so the
    whole session can be read back. Every row ends its line: no case reads text across a line that
    ran on into the next row."""

    def __init__(self):
        super().__init__(COLUMNS, ROWS)
        self.scrolled = []
        self.echoes = []  # (line of the session, column, text) that a console echoed
        self.replies = ""  # what the terminal owes the program in answer (a cursor position)

    def index(self):
        top, bottom = self.margins or pyte.screens.Margins(0, self.lines - 1)
        if self.cursor.y == bottom:
            self.scrolled.append(self.row(self.buffer[top]))
        super().index()

    def write_process_input(self, data):
        self.replies += data

    def row(self, line):
        """A row as text, without its trailing blanks; a wide character's second cell is empty."""
        return "".join(line[column].data for column in range(self.columns)).rstrip(" ")

    def console_echo(self, text):
        """Notes that the console may echo text where the cursor stands now: text() leaves it out,
        and draws what followed it on that line as if the echo had not been there."""
        self.echoes.append((len(self.scrolled) + self.cursor.y, self.cursor.x, text))

    def text(self):
        """The session: the lines that scrolled off, then the rows down to the last that holds text
        or the cursor. The cursor's row runs at least to the cursor, so a prompt's closing blank
        counts, and so does a line feed that left the cursor on a row of its own."""
        rows = [self.row(self.buffer[y]) for y in range(self.lines)]
        rows[self.cursor.y] = rows[self.cursor.y].ljust(self.cursor.x)
        last = max([self.cursor.y] + [y for y, row in enumerate(rows) if row])
        lines = self.scrolled + rows[:last + 1]
        for line, column, echo in self.echoes:
            if lines[line][column:column + len(echo)] == echo:
                lines[line] = (lines[line][:column] + lines[line][column + len(echo):]).rstrip(" ")
        return "\n".join(lines)


def text_of(value, where):
    """The bytes that a text of the table stands for."""
    try:
        return decode_text(value)
    except EscapeError as error:
        raise CaseError(f'{where} "{value}": {error}') from None


def load(path, windows):
    """The cases of the table that hold for the target, by <program>.<name>, each checked."""
    cases = {}
    for case in read_cases(path, KEYS, windows):
        if "program" not in case:
            raise CaseError(f"case {case['name']}: no program")
        name = f"{case['program']}.{case['name']}"
        for step in case.get("steps", []):
            if len(step) != 1 or next(iter(step)) not in STEPS:
                raise CaseError(f"case {name}: a step is one of {', '.join(STEPS)}, not {step}")
            kind, value = next(iter(step.items()))
            if kind != "eof":
                step[kind] = text_of(value, f"case {name}: {kind}")
        for key in TEXTS:
            if key in case:
                case[key] = text_of(case[key], f"case {name}: {key}")
        case["args"] = [text_of(arg, f"case {name}: args") for arg in case.get("args", [])]
        if case.get("gone") and case.get("steps"):
            raise CaseError(f"case {name}: nothing can be typed at a terminal that has gone away")
        if name in cases:
            raise CaseError(f"case {name}: two cases of this name hold for the target")
        cases[name] = case
    return cases


class Session:
    """The program on its terminal, and everything it wrote."""

    def __init__(self, case, command, windows):
        self.case = case
        self.windows = windows
        self.screen = Screen()
        self.stream = pyte.ByteStream(self.screen)
        self.output = b""  # every byte the program wrote, escapes included
        self.status = None
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        self.input = None
        stdin = self.slave
        if "input" in case:
            self.input = tempfile.TemporaryFile()
            self.input.write(case["input"])
            self.input.seek(0)
            stdin = self.input.fileno()
        if case.get("gone"):
            # The other side is closed before the program starts, so that its first write fails.
            os.close(self.master)
        # A session of its own whose controlling terminal is the terminal, as a shell at a
        # terminal starts it; the runner's other files stay closed to it.
        take_terminal = None if case.get("gone") else (
            lambda: fcntl.ioctl(1, termios.TIOCSCTTY, 0))
        try:
            self.program = subprocess.Popen(command, stdin=stdin, stdout=self.slave,
                                            stderr=self.slave, start_new_session=True,
                                            preexec_fn=take_terminal)
        except OSError as error:
            sys.exit(f"run_terminal: cannot start {command[0]}: {error}")
        if case.get("gone"):
            os.close(self.slave)
            self.ended(self.program.wait())

    def ended(self, returncode):
        """Notes the exit status: 128 and the signal for a program that a signal ended."""
        self.status = 128 - returncode if returncode < 0 else returncode

    def pump(self, seconds, done):
        """Reads what the program writes for up to seconds; returns early once done() holds, or,
        when the program has ended, once nothing more comes."""
        end = time.monotonic() + seconds
        while not done():
            if self.status is None and self.program.poll() is not None:
                self.ended(self.program.returncode)
            rest = end - time.monotonic()
            if rest <= 0:
                return False
            ready, _, _ = select.select([self.master], [], [],
                                        0.2 if self.status is not None else min(rest, 0.05))
            data = b""
            if ready:
                try:
                    data = os.read(self.master, 4096)
                except OSError:
                    pass
            if data:
                self.output += data
                self.stream.feed(data)
                if self.screen.replies:
                    os.write(self.master, self.screen.replies.encode())
                    self.screen.replies = ""
            elif self.status is not None:
                return done()
        return True

    def type(self, keys):
        """Types keys in pieces, reading the echo in between, so that neither side's buffer
        fills."""
        while keys:
            put = os.write(self.master, keys[:256])
            keys = keys[put:]
            self.pump(0.01, lambda: False)

    def in_line_mode(self):
        """Whether the terminal gathers typed keys into lines (canonical mode)."""
        return bool(termios.tcgetattr(self.slave)[3] & termios.ICANON)

    def unread(self):
        """What a reader of the terminal would get next: the lines left in its input queue."""
        queued = struct.unpack("i", fcntl.ioctl(self.slave, termios.FIONREAD, b"\0" * 4))[0]
        os.set_blocking(self.slave, False)
        data = b""
        try:
            while chunk := os.read(self.slave, 4096):
                data += chunk
        except BlockingIOError:
            pass
        if queued and not data:
            return f"({queued} bytes that could not be read)".encode()
        return data

    def run(self):
        """Takes the steps and waits for the end; the failures, one text each."""
        for step in self.case.get("steps", []):
            kind, value = next(iter(step.items()))
            if kind == "wait":
                text = value.decode()
                if not self.pump(WAIT_SECONDS, lambda: text in self.screen.text()):
                    return [f"waited {WAIT_SECONDS} s for {render(value)} on the screen"]
                continue
            # Wine's console takes the terminal out of line mode only once the program reads;
            # keys typed before then would be taken as lines by the terminal, not as keys.
            if self.windows and not self.pump(WAIT_SECONDS, lambda: not self.in_line_mode()):
                return [f"waited {WAIT_SECONDS} s for the console to read"]
            if kind == "eof":
                if self.windows:
                    self.screen.console_echo("^Z")
                value = b"\x1a\r" if self.windows else b"\x04"
            self.type(value)
        if self.status is None and not self.pump(WAIT_SECONDS, lambda: False) \
                and self.status is None:
            self.program.kill()
            self.program.wait()
            return [f"the program did not end within {WAIT_SECONDS} s"]
        return []

    def check(self):
        """The failures of the case once the program has ended, one text each."""
        failures = []
        screen = self.screen.text().encode()
        if "screen" in self.case and screen != self.case["screen"]:
            failures.append(f"screen:\n  expected {render(self.case['screen'], 4000)}\n"
                            f"  got      {render(screen, 4000)}")
        if "shows" in self.case and self.case["shows"] not in screen:
            failures.append(f"screen:\n  expected to hold {render(self.case['shows'], 4000)}\n"
                            f"  got {render(screen, 4000)}")
        if self.status is not None and self.status != self.case.get("exit", 0):
            failures.append(f"exit status: expected {self.case.get('exit', 0)}, got {self.status}")
        if not self.windows and not self.case.get("gone"):
            left = self.unread()
            if left != self.case.get("left", b""):
                failures.append(f"left unread on the terminal:\n  expected "
                                f"{render(self.case.get('left', b''))}\n  got {render(left)}")
        return failures


def windows_path(path):
    """The path as Wine names a file of the host: on drive Z:, with backslashes."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def run(case, command, windows):
    """Runs a checked case with the command that starts its program; the failures, one text
    each, then what the program wrote."""
    if "console" in case:
        command = command[:-1] + [word.replace("{program}", windows_path(command[-1]))
                                  for word in case["console"]]
    command = command + [os.fsdecode(arg) for arg in case.get("args", [])]
    session = Session(case, command, windows)
    failures = session.run()
    failures += session.check()
    if failures:
        failures.append(f"what the program wrote: {render(session.output, 8000)}")
    return failures


def main():
    _, options = command_line(__doc__)
    case = chosen_case(options, load, "run_terminal")
    if case is not None:
        report(options.case, run(case, options.launcher + [options.program], options.windows))


if __name__ == "__main__":
    main()
