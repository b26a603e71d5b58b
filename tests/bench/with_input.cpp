// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
// Starts a program with a file as its standard input, in place of itself: hyperfine starts every
// command with standard input empty, and a shell would cost more, and vary more, than it measures.
//
// usage: with_input <file> <program> [argument...]

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: with_input <file> <program> [argument...]\n", stderr);
        return 125;
    }
    const int fd = open(argv[1], O_RDONLY);
    if (fd < 0 || dup2(fd, STDIN_FILENO) < 0 || close(fd) != 0) {
        std::perror(argv[1]);
        return 125;
    }
    execv(argv[2], argv + 2);
    std::perror(argv[2]);
    return 127;
}
