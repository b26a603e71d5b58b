# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Rows that the table runner must refuse rather than guess what they stand for: an unknown escape
# and a cut one. Each test passes only on the runner's message, which names the case.

check(rejects_unknown_escape IN [[a\q\n]]  OUT [[Input: Output: aq\n]]
      REFUSED [[case e2e\.run_case\.rejects_unknown_escape: unknown escape \\q]])
check(rejects_cut_escape     IN [[a\n]]    OUT [[Input: Output: a\x4]]
      REFUSED [[case e2e\.run_case\.rejects_cut_escape: cut escape \\x4]])
