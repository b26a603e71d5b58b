// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
#ifndef TESTS_NUMBER_REFERENCE_H
#define TESTS_NUMBER_REFERENCE_H

// An independent model of the number conversion: the C library's strtoll (the same grammar in base
// 10, in 64-bit arithmetic that saturates), clamped to the range of int.

#include <climits>
#include <cstdlib>

inline int reference_to_int(const char *text)
{
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

#endif
