// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
#ifndef DECOMMENT_LINE_INPUT_H
#define DECOMMENT_LINE_INPUT_H

// Sets up standard input, before its first read, so that reading one line takes nothing that the
// next reader of the same input should get. A regular file that can seek is read in blocks, and
// its offset is put back to the end of the line afterwards (put_back_rest); any other input, and
// every input on Windows, is read unbuffered, one byte at a time. Returns the offset at which the
// line starts in a file read in blocks, and -1 for input read unbuffered.
long long prepare_input();

// For a file read in blocks: sets its offset back to line_end, the end of the line read, and
// returns whether it is now there.
bool put_back_rest(long long line_end);

#endif
