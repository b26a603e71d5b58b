// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
#ifndef TESTS_ESCAPES_H
#define TESTS_ESCAPES_H

// The one escape syntax of the test cases, for the bytes a case gives and for the bytes a failure
// shows: \n \r \t \v \f \\ \0 and \xHH (two hex digits); every other byte stands for itself. The
// Python runners (the table runner, the examples' check) have its twin in tests/common/escapes.py.

#include <cstdio>
#include <string>

// Decodes text into bytes. On an unknown or cut escape, returns what is wrong and leaves bytes
// unfinished; otherwise returns an empty string.
inline std::string decode_escapes(const std::string &text, std::string &bytes)
{
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        if (++i == text.size()) {
            return "cut escape \\ at the end";
        }
        switch (text[i]) {
        case 'n':
            bytes += '\n';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'v':
            bytes += '\v';
            break;
        case 'f':
            bytes += '\f';
            break;
        case '\\':
            bytes += '\\';
            break;
        case '0':
            bytes += '\0';
            break;
        case 'x': {
            const std::string digits = text.substr(i + 1, 2);
            const bool hex =
                digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
            if (digits.size() != 2 || !hex) {
                return "cut escape \\x" + digits;
            }
            bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
            i += 2;
            break;
        }
        default:
            return std::string("unknown escape \\") + text[i];
        }
    }
    return "";
}

// Bytes shown in the same syntax, for the messages of the test runners: at most limit of them,
// then how many there were.
inline std::string escaped(const std::string &bytes, std::size_t limit = std::string::npos)
{
    std::string text;
    for (const char c : bytes.substr(0, limit)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if (c == '\t') {
            text += "\\t";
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
