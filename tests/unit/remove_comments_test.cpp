// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
#include "remove_comments.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs remove_comments with a destination of exactly strlen(src) + 1 bytes followed by guard bytes,
// and checks what every call must show: the source is unchanged, the result is NUL-terminated, no
// longer than the source, and nothing is written past the destination.
std::string strip(const std::string &src)
{
    constexpr std::size_t guard = 16;
    constexpr char fill = '\x5a';
    // A writable copy with its own terminator lets the check below compare the whole source, byte
    // for byte, after the call.
    std::vector<char> source(src.begin(), src.end());
    source.push_back('\0');
    const std::size_t size = std::strlen(source.data()) + 1;
    std::vector<char> dst(size + guard, fill);

    remove_comments(source.data(), dst.data());

    EXPECT_EQ(std::string(source.data(), src.size()), src) << "the source changed";
    const void *nul = std::memchr(dst.data(), '\0', size);
    EXPECT_NE(nul, nullptr) << "no NUL within strlen(src) + 1 bytes";
    for (std::size_t i = size; i < dst.size(); ++i) {
        EXPECT_EQ(dst[i], fill) << "byte " << i - size << " past the destination was written";
    }
    // A failed EXPECT does not end the function, so without a NUL in range an empty string is
    // returned rather than reading on past the buffer.
    return nul == nullptr ? std::string() : std::string(dst.data());
}

struct Row {
    const char *src;
    const char *want;
};

TEST(RemoveComments, Table)
{
    const Row rows[] = {
        {"a/**/b", "ab"},
        {"int a; /* count */ int b;", "int a;  int b;"},
        {"/* whole */", ""},
        {"/***/", ""},
        {"/*a**/b", "b"},
        {"x /* open to the end", "x "},
        {"/*/ y", ""},
        {"/*/*/x", "x"},
        {"a */ b", "a */ b"},
        {"**/", "**/"},
        {"/* one /* two */ three */", " three */"},
        {"/* a*/b", "b"},
        {"a/*b*/c/*d*/e", "ace"},
        {"//**/x", "/x"},
        {"a/ *b", "a/ *b"},
        {"p = q / 2;", "p = q / 2;"},
        {"// note", "// note"},
        {"t = '/*'; u", "t = '"},
        {"s = \"/* */\";", "s = \"\";"},
        {"a/", "a/"},
        {"/", "/"},
        {"*", "*"},
        {"/*", ""},
        {"*/", "*/"},
        {"a/*b*", "a"},
        {"\r\n\t\x01\x7f\xff/*\x80*/\xfe", "\r\n\t\x01\x7f\xff\xfe"},
        {"", ""},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(strip(row.src), row.want) << "source: \"" << row.src << '"';
    }
}

TEST(RemoveComments, StopsAtTheFirstNul)
{
    // The first NUL falls inside an open comment; the closing mark and the d behind it must not
    // reach the result.
    const char src[] = "ab/*c\0*/d";
    char dst[sizeof src];
    std::memset(dst, 'z', sizeof dst);
    remove_comments(src, dst);
    EXPECT_STREQ(dst, "ab");
}

TEST(RemoveComments, LongTexts)
{
    std::string many;
    std::string kept;
    // Each round adds 9 bytes, of which 2 are kept: 45000 bytes shrink to 10000.
    for (int i = 0; i < 5000; ++i) {
        many += "ab/* c */";
        kept += "ab";
    }
    EXPECT_EQ(strip(many), kept);

    const std::string plain(100000, 'x');
    EXPECT_EQ(strip(plain), plain);
    EXPECT_EQ(strip("keep/*" + plain), "keep");
    EXPECT_EQ(strip(plain + "/*" + plain + "*/" + plain), plain + plain);
}

} // namespace
