# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Rows that the table runner must refuse rather than guess what they stand for: an unknown escape
# and a cut one. Each test passes only on the runner's message, which names the case.

check(rejects_unknown_escape IN [[a\q\n]]  OUT [[Input: Output: aq\n]]
      REFUSED [[case e2e\.run_case\.rejects_unknown_escape: unknown escape \\q]])
check(rejects_cut_escape     IN [[a\n]]    OUT [[Input: Output: a\x4]]
      REFUSED [[case e2e\.run_case\.rejects_cut_escape: cut escape \\x4]])

# Rows that the program does not meet: the runner fails each, showing what it expected and what it
# got (a Windows program writes CR LF).
check(rejects_wrong_output   IN [[a\n]]    OUT [[Input: Output: b\n]]
      REFUSED [[standard output: expected "Input: Output: b(\\r)?\\n" got "Input: Output: a(\\r)?\\n"]])
check(rejects_wrong_status   IN [[a\n]]    OUT [[Input: Output: a\n]] EXIT 3
      REFUSED [[exit status: expected 3, got 0]])
check(rejects_wrong_rest     IN [[a\nb\n]] OUT [[Input: Output: a\n]] REST [[c\n]] FROM file
      REFUSED [[what the next reader got: expected "c\\n" got "b\\n"]])
