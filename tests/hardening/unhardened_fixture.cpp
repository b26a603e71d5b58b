// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
// A fixture of the hardening check: a program built without the hardening, whose main keeps an
// array on its stack, as decomment's does.
#include <cstdio>

int main()
{
    char line[100] = {};
    if (std::fgets(line, static_cast<int>(sizeof line), stdin) == nullptr) {
        return 1;
    }
    std::printf("%s", line);
    return 0;
}
