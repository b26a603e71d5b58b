// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
// Fuzzes the number conversion of extremum on arbitrary bytes (a NUL among them ends the text)
// against the reference model.

#include "number_reference.h"
#include "to_int.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';

    const int got = to_int(text.get());
    const int want = reference_to_int(text.get());
    if (got != want) {
        std::fprintf(stderr, "to_int gave %d, the reference %d\n", got, want);
        std::abort();
    }
    return 0;
}
