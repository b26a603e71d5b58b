# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
"""Checks that an ELF program carries the hardening that cmake/Hardening.cmake asks for.

What the file shows is read from the file alone: a position-independent executable, read-only
relocations bound at start-up, a stack that is not executable, the stack protector's guard, the
fortified C library calls, and the control-flow landing pads at the start of main that the build's
control-flow flag asks for (-fcf-protection: endbr64, or endbr32 in a 32-bit program;
-mbranch-protection: paciasp or bti, and pointer authentication in main).
What leaves no trace in so small a program, or what Debian's toolchain gives by itself, is read
from what the build really ran: position independence, stack clash protection and the stack
protector from the compile command of each of its sources (compile_commands.json), and the
linker's -z nodlopen, which ld 2.40 records for shared libraries only, from the program's link
options (which the build writes, one a line, the same under every generator).
"""

import argparse
import json
import re
import subprocess
import sys


def output(command):
    result = subprocess.run(command, capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({result.returncode}):\n{result.stderr}")
    return result.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--readelf", required=True)
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--control-flow", default="",
                        help="the control-flow protection flag the build took, if any")
    parser.add_argument("--compile-commands", required=True)
    parser.add_argument("--sources", required=True, help="the folder of the program's sources")
    parser.add_argument("--link-options", required=True, help="the file that holds them")
    parser.add_argument("--fortified", action="store_true", help="the C library fortifies")
    parser.add_argument("--guarded", action="store_true", help="a function needs the guard")
    args = parser.parse_args()

    # A static program calls the C library through its own symbol table, not the dynamic one.
    elf = output([args.readelf, "-W", "--file-header", "--program-headers", "--dynamic", "--syms",
                  "--dyn-syms", args.exe])
    failures = []

    def need(condition, what):
        if not condition:
            failures.append(what)

    need(re.search(r"Type:\s+DYN ", elf) and re.search(r"\(FLAGS_1\).*\bPIE\b", elf),
         "not a position-independent executable")
    need("GNU_RELRO" in elf, "no read-only relocations (GNU_RELRO)")
    need(re.search(r"\(FLAGS\).*\bBIND_NOW\b", elf), "symbols are bound lazily (no BIND_NOW)")
    stack = re.search(r"GNU_STACK(?:\s+\S+){5}\s+(\S+)", elf)
    need(stack and "E" not in stack.group(1), "the stack is executable, or says nothing")
    if args.guarded:
        need(re.search(r" __stack_chk_fail(@|$)", elf, re.MULTILINE),
             "no stack protector guard (__stack_chk_fail)")
    if args.fortified:
        need(re.search(r" __[a-z]+_chk(@|$)", elf, re.MULTILINE),
             "no fortified C library call (__*_chk)")

    # GNU's objdump and LLVM's both head each function with "<name>:" and end it with a blank line.
    listing = output([args.objdump, "-d", args.exe])
    found = re.search(r"^[0-9a-f]+ <main>:\n(.*?)(?:\n\n|\Z)", listing, re.MULTILINE | re.DOTALL)
    main_code = found.group(1) if found else ""
    instructions = re.findall(r"^\s+[0-9a-f]+:\s+(?:[0-9a-f]{2} ?)+\s+(\S+(?: \S+)?)", main_code,
                              re.MULTILINE)
    need(instructions, "no main to read")
    if instructions and args.control_flow.startswith("-fcf-protection"):
        landing = "endbr64" if re.search(r"Class:\s+ELF64", elf) else "endbr32"
        need(instructions[0] == landing, f"main does not start with {landing} (-fcf-protection)")
    if instructions and args.control_flow.startswith("-mbranch-protection"):
        need(instructions[0] in ("paciasp", "bti c"),
             "main does not start with a landing pad (-mbranch-protection)")
        need("paciasp" in instructions, "main does not sign its return address (paciasp)")

    with open(args.compile_commands, encoding="utf-8") as file:
        commands = [entry["command"] for entry in json.load(file)
                    if entry["file"].startswith(args.sources.rstrip("/") + "/")]
    need(commands, f"no compile command for a source in {args.sources}")
    # Debian's compiler and linker make position-independent programs with read-only relocations
    # by themselves: the build must still ask, for the toolchains that do not.
    for flags in (("-fPIE", "-fPIC"), ("-fstack-clash-protection",), ("-fstack-protector-strong",)):
        need(all(set(flags) & set(command.split()) for command in commands),
             f"not every source is compiled with {' or '.join(flags)}")

    try:
        with open(args.link_options, encoding="utf-8") as file:
            link = file.read()
    except OSError as error:
        sys.exit(f"no link options to read ({error})")
    need(re.search(r"-z[, ]nodlopen\b", link), "not linked with -z nodlopen")

    if failures:
        sys.exit(f"{args.exe} is not hardened:\n" + "\n".join(failures))
    print(f"{args.exe}: hardened")


if __name__ == "__main__":
    main()
