// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
// extremum: prints the largest (-l) or the smallest (-s) of the integers on its command line.
// The C headers, not <cstdio> and the like: the static Linux build compiles against musl's C
// headers alone, without the C++ library.

#include "to_int.h"

#include <stdio.h>
#include <string.h>

namespace {

// The largest or the smallest of the numbers in argv[2] to argv[argc - 1]; a tie keeps the first.
int extremum(int argc, char *argv[], bool largest)
{
    int value = to_int(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int candidate = to_int(argv[i]);
        if (largest ? candidate > value : candidate < value) {
            value = candidate;
        }
    }
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        printf("Invalid option. -l for largest number or -s for smallest\n"
               "number followed by ten numbers.");
    } else if (strcmp(argv[1], "-l") == 0) {
        printf("The largest number is %d\n", extremum(argc, argv, true));
    } else if (strcmp(argv[1], "-s") == 0) {
        printf("The smallest number is %d\n", extremum(argc, argv, false));
    } else {
        printf("Invalid option.\n");
    }

    return fflush(stdout) == 0 && ferror(stdout) == 0 ? 0 : 1;
}
