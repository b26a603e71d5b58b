// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
#ifndef DECOMMENT_TERMINAL_H
#define DECOMMENT_TERMINAL_H

// Whether standard input is a terminal (a console on Windows) rather than a pipe or a file.
bool input_is_terminal();

#endif
