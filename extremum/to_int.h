// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
#ifndef EXTREMUM_TO_INT_H
#define EXTREMUM_TO_INT_H

// Converts the leading decimal number of s the way atoi reads it: white space (as isspace knows it
// in the C locale) is skipped, one '+' or '-' is taken, then digits up to the first non-digit. No
// digits give 0. Unlike atoi, a value outside the range of int is defined: it clamps to INT_MIN or
// INT_MAX.
int to_int(const char *s);

#endif
