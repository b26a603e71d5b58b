// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
// decomment: reads one line from standard input and prints it without its block comments.
// The C headers, not <cstdio> and the like: the static Linux build compiles against musl's C
// headers alone, without the C++ library.

#include "remove_comments.h"
#include "terminal.h"

#include <stdio.h>
#include <string.h>

int main()
{
    // Zeroed, so that after the read a line feed in s1 can only be one that was read.
    char s1[100] = {};
    char s2[100];

    // Unbuffered, so that the read takes from standard input only the bytes it keeps: a buffered
    // read would take a whole block of a pipe or a file, and the rest of it would be lost to the
    // next reader when the program ends.
    setvbuf(stdin, nullptr, _IONBF, 0);

    // The prompt must be on the screen before the read waits: not every C library flushes a
    // line-buffered output before reading.
    printf("Input: ");
    fflush(stdout);

    if (fgets(s1, static_cast<int>(sizeof s1), stdin) == nullptr) {
        // A read error leaves s1 undefined: there is no line to print.
        if (ferror(stdin) != 0) {
            fflush(stdout);
            return 1;
        }
        // End of input before any character: the line is empty.
        s1[0] = '\0';
    }

    // At a terminal, the unread rest of a line cut at 99 characters would be read next by
    // whatever runs after this program, the shell included, so it is read and dropped here.
    // Lines after it stay, and so does the rest of a pipe or a file, cut line included.
    const bool cut =
        memchr(s1, '\n', sizeof s1) == nullptr && feof(stdin) == 0 && ferror(stdin) == 0;
    if (cut && input_is_terminal()) {
        int c = 0;
        while ((c = getchar()) != EOF && c != '\n') {
        }
    }

    // Drop the line feed only when the line has one; a line cut short or ended by end of input or
    // a NUL byte keeps all of its characters.
    const size_t n = strlen(s1);
    if (n > 0 && s1[n - 1] == '\n') {
        s1[n - 1] = '\0';
    }

    remove_comments(s1, s2);
    printf("Output: %s\n", s2);

    return fflush(stdout) == 0 && ferror(stdout) == 0 ? 0 : 1;
}
