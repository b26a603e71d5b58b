// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
#include "to_int.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

struct Row {
    const char *text;
    int want;
};

TEST(ToInt, Table)
{
    const Row rows[] = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"+42", 42},
        {" \t\n\v\f\r7", 7},
        {"12abc", 12},
        {"1 2", 1},
        {"0x10", 0},
        {"/", 0}, // '/' and ':' stand just before '0' and after '9'
        {":", 0},
        {"7:", 7},
        {"1/2", 1},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"+-5", 0},
        {"- 5", 0},
        {"\2405", 0}, // a no-break space (0xa0) is no blank in the C locale
        {"000000000000000000000000000012", 12},
        {"-000000000000000000000000000012", -12},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"4294967297", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"999999999999999999999999999999", INT_MAX},
        {"-999999999999999999999999999999", INT_MIN},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(to_int(row.text), row.want) << "text: \"" << row.text << '"';
    }
}

} // namespace
