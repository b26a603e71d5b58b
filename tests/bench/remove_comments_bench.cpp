// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
// How the cost of remove_comments grows with its text: three kinds of text from 64 bytes to 1 MiB.

#include "remove_comments.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Each registered benchmark builds one source text and its destination before timing starts, so
// the loop measures remove_comments alone. The byte count and the size it reports feed the
// throughput and the linear fit.
enum class Text { no_comments, dense_comments, unclosed_comment };

std::string make_text(Text kind, std::size_t size)
{
    if (kind == Text::unclosed_comment) {
        return "/*" + std::string(size - 2, 'x');
    }
    // The lone '/' makes the look-ahead fail without opening a comment.
    const std::string unit = kind == Text::no_comments ? "int a = b / c; " : "a/*b*/";
    std::string text;
    while (text.size() < size) {
        text += unit;
    }
    text.resize(size);
    return text;
}

void remove_comments_bench(benchmark::State &state, Text kind)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string src = make_text(kind, size);
    // Text without comments is copied whole, so the NUL needs the extra byte.
    std::vector<char> dst(size + 1);
    for (auto _ : state) {
        remove_comments(src.c_str(), dst.data());
        // Together these keep the compiler from discarding writes nobody reads.
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}

} // namespace

// Sizes go 64, 512, 4096, 32768, 262144, then the upper bound 1048576, only four times larger.
BENCHMARK_CAPTURE(remove_comments_bench, no_comments, Text::no_comments)
    ->RangeMultiplier(8)
    ->Range(64, 1 << 20)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(remove_comments_bench, dense_comments, Text::dense_comments)
    ->RangeMultiplier(8)
    ->Range(64, 1 << 20)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(remove_comments_bench, unclosed_comment, Text::unclosed_comment)
    ->RangeMultiplier(8)
    ->Range(64, 1 << 20)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
