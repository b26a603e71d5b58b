// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
#ifndef DECOMMENT_REMOVE_COMMENTS_H
#define DECOMMENT_REMOVE_COMMENTS_H

// Copies the NUL-terminated text src into dst, leaving out every block comment: each stretch from
// "/*" to the next "*/", both delimiters included. Comments do not nest, an unclosed comment runs
// to the end of the text, and nothing else (quotes, line comments, escapes) is special.
//
// dst must have room for strlen(src) + 1 characters; the result is never longer than src and is
// always NUL-terminated. src is not changed.
void remove_comments(const char *src, char *dst);

#endif
