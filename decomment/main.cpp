// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
// decomment: reads one line from standard input and prints it without its block comments.
// The C headers, not <cstdio> and the like: the static Linux build compiles against musl's C
// headers alone, without the C++ library.

#include "line_input.h"
#include "remove_comments.h"
#include "terminal.h"

#include <stdio.h>
#include <string.h>

int main()
{
    // Zeroed, so that after the read a line feed in s1 can only be one that was read.
    char s1[100] = {};
    char s2[100];

    // The read may take from standard input only the bytes it keeps, or give back the rest: what
    // follows the line belongs to the next reader of the same pipe, file or terminal.
    const long long start = prepare_input();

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

    // The read took the line through its line feed, or 99 bytes of a line cut short; at the end of
    // the input it took all there was.
    const char *line_feed = static_cast<const char *>(memchr(s1, '\n', sizeof s1));
    const bool cut = line_feed == nullptr && feof(stdin) == 0 && ferror(stdin) == 0;

    // A file read ahead gets its offset back to the end of the line, or the next reader would lose
    // what follows it. When that fails, the line itself was still read whole, so it is printed, and
    // the exit status tells of the failure.
    bool rest_kept = true;
    if (start >= 0 && (line_feed != nullptr || cut)) {
        const long long taken =
            line_feed != nullptr ? line_feed - s1 + 1 : static_cast<long long>(sizeof s1) - 1;
        rest_kept = put_back_rest(start + taken);
    }

    // At a terminal, the unread rest of a line cut at 99 characters would be read next by
    // whatever runs after this program, the shell included, so it is read and dropped here.
    // Lines after it stay, and so does the rest of a pipe or a file, cut line included.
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

    return fflush(stdout) == 0 && ferror(stdout) == 0 && rest_kept ? 0 : 1;
}
