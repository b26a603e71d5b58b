# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The keywords of check(), for the two places that parse it: registration and the runner.
set(E2E_FLAGS STDIN_DIRECTORY STDIN_CLOSED STDOUT_FULL READER_GONE ONLY_WINDOWS NOT_WINDOWS)
set(E2E_ONE_VALUE IN OUT EXIT REPEAT REST AGAIN FROM SKIP SEEK_FAILS REFUSED)
set(E2E_MULTI_VALUE ARGS SEQUENCE)
