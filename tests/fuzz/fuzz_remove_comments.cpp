// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
// Fuzzes remove_comments on arbitrary bytes (a NUL among them ends the text) against the reference
// model. Source and destination are heap blocks of exactly the size the interface promises, so the
// address sanitizer reports a read past the source's NUL or a write past strlen + 1.

#include "comment_reference.h"
#include "remove_comments.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::unique_ptr<char[]> src(new char[size + 1]);
    std::memcpy(src.get(), data, size);
    src[size] = '\0';
    const std::size_t n = std::strlen(src.get());

    const std::unique_ptr<char[]> dst(new char[n + 1]);
    remove_comments(src.get(), dst.get());

    if (std::memcmp(src.get(), data, size) != 0) {
        std::fprintf(stderr, "the source changed\n");
        std::abort();
    }
    if (std::memchr(dst.get(), '\0', n + 1) == nullptr) {
        std::fprintf(stderr, "the result is not NUL-terminated within strlen(src) + 1 bytes\n");
        std::abort();
    }
    if (reference_remove_comments(src.get()) != dst.get()) {
        std::fprintf(stderr, "the result differs from the reference\n");
        std::abort();
    }
    return 0;
}
