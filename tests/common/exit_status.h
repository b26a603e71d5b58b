// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
#ifndef TESTS_EXIT_STATUS_H
#define TESTS_EXIT_STATUS_H

#include <sys/wait.h>

// The exit status from waitpid's report, or 128 plus the signal that ended the program, as a
// shell shows it.
inline int exit_status(int wait_status)
{
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

#endif
