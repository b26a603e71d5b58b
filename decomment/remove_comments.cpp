// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
#include "remove_comments.h"

#include <string.h>

void remove_comments(const char *src, char *dst)
{
    // The length bounds every look-ahead: a '/' or '*' in the last place is an ordinary character.
    const size_t n = strlen(src);
    bool in_comment = false;
    size_t i = 0;

    while (i < n) {
        const bool has_next = i + 1 < n;
        if (!in_comment) {
            if (src[i] == '/' && has_next && src[i + 1] == '*') {
                in_comment = true;
                i += 2;
            } else {
                *dst++ = src[i];
                i += 1;
            }
        } else {
            if (src[i] == '*' && has_next && src[i + 1] == '/') {
                in_comment = false;
                i += 2;
            } else {
                i += 1;
            }
        }
    }
    *dst = '\0';
}
