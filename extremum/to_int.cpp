// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
#include "to_int.h"

#include <limits.h>

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int to_int(const char *s)
{
    while (is_space(*s)) {
        ++s;
    }

    const bool negative = *s == '-';
    if (*s == '+' || *s == '-') {
        ++s;
    }

    // Accumulate the magnitude, stopping at the first value past the limit for this sign, so the
    // arithmetic never overflows however many digits follow.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (; is_digit(*s) && magnitude <= limit; ++s) {
        magnitude = magnitude * 10 + (*s - '0');
    }
    if (magnitude > limit) {
        return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}
