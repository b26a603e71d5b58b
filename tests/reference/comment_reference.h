// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
#ifndef TESTS_COMMENT_REFERENCE_H
#define TESTS_COMMENT_REFERENCE_H

// An independent model of the comment removal: it searches for the delimiters with strstr instead
// of walking a state machine. Text after an opening that has no closing is dropped.

#include <cstring>
#include <string>

inline std::string reference_remove_comments(const char *text)
{
    std::string kept;
    for (;;) {
        const char *open = std::strstr(text, "/*");
        if (open == nullptr) {
            return kept + text;
        }
        kept.append(text, open);
        const char *close = std::strstr(open + 2, "*/");
        if (close == nullptr) {
            return kept;
        }
        text = close + 2;
    }
}

#endif
