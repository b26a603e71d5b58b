// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
#include "line_input.h"

#include <stdio.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

long long prepare_input()
{
#ifndef _WIN32
    // A regular file whose offset can be read can be read ahead: its offset is put back afterwards.
    struct stat status = {};
    if (fstat(STDIN_FILENO, &status) == 0 && S_ISREG(status.st_mode)) {
        const off_t start = lseek(STDIN_FILENO, 0, SEEK_CUR);
        if (start != -1) {
            return start;
        }
    }
#endif
    // Any other input cannot give back what a read took beyond the line, so it is read a byte at a
    // time. On Windows that holds for files too: in text mode msvcrt's ftell counts every line feed
    // in its buffer as if it had come with a carriage return, so an offset put back from it would
    // be wrong for a file with bare line feeds.
    setvbuf(stdin, nullptr, _IONBF, 0);
    return -1;
}

bool put_back_rest(long long line_end)
{
#ifdef _WIN32
    (void)line_end;
    return true;
#else
    // fflush of a seekable input stream sets the file offset to the stream's position, and gives
    // the stream's buffer up. Neither glibc nor musl reports every failure of that seek, so the
    // offset is read back. (C leaves fflush of an input stream undefined; POSIX defines it.)
    // cppcheck-suppress fflushOnInputStream
    return fflush(stdin) == 0 && lseek(STDIN_FILENO, 0, SEEK_CUR) == line_end;
#endif
}
