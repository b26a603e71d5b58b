// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
#ifndef TESTS_ESCAPED_H
#define TESTS_ESCAPED_H

// Bytes shown with C escapes, for the messages of the test runners: at most limit of them, then
// how many there were.

#include <cstdio>
#include <string>

inline std::string escaped(const std::string &bytes, std::size_t limit = std::string::npos)
{
    std::string text;
    for (const char c : bytes.substr(0, limit)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\\') {
            text += "\\\\";
        } else if (byte >= 32 && byte < 127) {
            text += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            text += hex;
        }
    }
    if (bytes.size() > limit) {
        text += "... (" + std::to_string(bytes.size()) + " bytes)";
    }
    return text;
}

#endif
