// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
// Runs decomment or extremum on generated input and compares each run's standard output, standard
// error and exit status with the reference models. The generator is seeded, so a failure can be
// replayed exactly.
//
// usage: run_model decomment|extremum <seed> <count> <work directory> <command...>
//
// The command is the program, or an emulator and its words followed by the program.

#include "comment_reference.h"
#include "escapes.h"
#include "exit_status.h"
#include "number_reference.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ; // NOLINT(readability-redundant-declaration): POSIX has programs declare it

namespace {

struct Run {
    std::string out;
    std::string err;
    int status; // the exit status, or 128 plus the signal that ended the program
};

std::string read_file(const std::string &path)
{
    std::string bytes;
    if (std::FILE *file = std::fopen(path.c_str(), "rb")) {
        // A short read is the end of the file, or an error: either way no read follows it.
        char buffer[4096];
        std::size_t got = 0;
        do {
            got = std::fread(buffer, 1, sizeof buffer, file);
            bytes.append(buffer, got);
        } while (got == sizeof buffer);
        std::fclose(file);
    }
    return bytes;
}

bool write_file(const std::string &path, const std::string &bytes)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// Runs command with args, input as its standard input, and its output streams caught in files.
Run run(const std::vector<std::string> &command, const std::vector<std::string> &args,
        const std::string &input, const std::string &dir)
{
    const std::string in = dir + "/stdin";
    const std::string out = dir + "/stdout";
    const std::string err = dir + "/stderr";
    if (!write_file(in, input)) {
        std::fprintf(stderr, "cannot write %s\n", in.c_str());
        std::exit(2);
    }

    std::vector<std::string> words = command;
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char *> argv;
    argv.reserve(words.size() + 1);
    for (std::string &word : words) {
        argv.push_back(&word[0]);
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(failed));
        std::exit(2);
    }
    int wait_status = 0;
    if (waitpid(pid, &wait_status, 0) != pid) {
        std::fprintf(stderr, "cannot wait for %s\n", argv[0]);
        std::exit(2);
    }
    const int status = exit_status(wait_status);
    return {read_file(out), read_file(err), status};
}

// What decomment prints for input: the first line, read as fgets reads it into 100 characters,
// ends at its first NUL and loses its line feed.
std::string model_decomment(const std::string &input)
{
    std::string line;
    for (const char c : input) {
        if (line.size() == 99) {
            break;
        }
        line += c;
        if (c == '\n') {
            break;
        }
    }
    std::string text = line.substr(0, line.find('\0'));
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return "Input: Output: " + reference_remove_comments(text.c_str()) + "\n";
}

// What extremum prints for args (the words after its name).
std::string model_extremum(const std::vector<std::string> &args)
{
    if (args.size() < 2) {
        return "Invalid option. -l for largest number or -s for smallest\n"
               "number followed by ten numbers.";
    }
    const bool largest = args[0] == "-l";
    if (!largest && args[0] != "-s") {
        return "Invalid option.\n";
    }
    int value = reference_to_int(args[1].c_str());
    for (std::size_t i = 2; i < args.size(); ++i) {
        const int candidate = reference_to_int(args[i].c_str());
        if (largest ? candidate > value : candidate < value) {
            value = candidate;
        }
    }
    return std::string(largest ? "The largest number is " : "The smallest number is ") +
           std::to_string(value) + "\n";
}

class Generator {
  public:
    explicit Generator(std::uint64_t seed) : engine_(seed)
    {
    }

    // A number from 0 to n - 1.
    std::size_t below(std::size_t n)
    {
        return static_cast<std::size_t>(engine_() % n);
    }

    char pick(const char *choices)
    {
        return choices[below(std::strlen(choices))];
    }

    char any_byte()
    {
        return static_cast<char>(below(256));
    }

    // A line rich in delimiters, line feeds, NULs and raw bytes, short, near the 99-character
    // limit or far past it, with or without a final line feed.
    std::string line()
    {
        const std::size_t kind = below(10);
        const std::size_t length = kind == 0  ? below(4)
                                   : kind < 7 ? below(40)
                                   : kind < 9 ? 90 + below(20)
                                              : 100 + below(5000);
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t roll = below(100);
            text += roll < 35   ? pick("/*")
                    : roll < 38 ? '\n'
                    : roll < 41 ? '\0'
                    : roll < 44 ? pick("\r\x1a\t")
                    : roll < 52 ? any_byte()
                                : pick("ab '\"x=;");
        }
        if (below(5) != 0) {
            text += '\n';
        }
        return text;
    }

    // An argument read as a number: blanks, signs, digits (sometimes 30 of them), trailing junk,
    // or raw bytes.
    std::string number()
    {
        std::string text;
        if (below(20) == 0) {
            for (std::size_t i = below(8); i > 0; --i) {
                text += static_cast<char>(1 + below(255));
            }
            return text;
        }
        if (below(6) == 0) {
            for (std::size_t i = 1 + below(3); i > 0; --i) {
                text += pick(" \t\n\v\f\r");
            }
        }
        const std::size_t sign = below(8);
        text += sign < 2 ? "-" : sign < 3 ? "+" : sign < 4 ? "+-" : "";
        const std::size_t digits = below(6) == 0 ? 0 : 1 + below(below(5) == 0 ? 30 : 10);
        for (std::size_t i = 0; i < digits; ++i) {
            text += pick("0123456789");
        }
        if (below(5) == 0) {
            text += pick("ab x.-+9/:");
        }
        return text;
    }

    std::vector<std::string> arguments()
    {
        static const char *const others[] = {"-x", "-L", "--l", "l", "", "-l ", "-s\t", "-ls", "-"};
        std::vector<std::string> args;
        const std::size_t option = below(10);
        args.push_back(option < 4   ? "-l"
                       : option < 8 ? "-s"
                                    : others[below(sizeof others / sizeof others[0])]);
        const std::size_t kind = below(50);
        const std::size_t numbers = kind < 4 ? 0 : kind < 49 ? 1 + below(12) : 200 + below(2000);
        for (std::size_t i = 0; i < numbers; ++i) {
            args.push_back(number());
        }
        return args;
    }

  private:
    std::mt19937_64 engine_;
};

// Reports how run differs from the expected output with an empty standard error and status 0.
bool matches(const Run &got, const std::string &want, const std::string &what)
{
    if (got.out == want && got.err.empty() && got.status == 0) {
        return true;
    }
    std::fprintf(stderr, "%s\n  expected \"%s\", status 0\n  got      \"%s\", status %d\n",
                 what.c_str(), escaped(want, 300).c_str(), escaped(got.out, 300).c_str(),
                 got.status);
    if (!got.err.empty()) {
        std::fprintf(stderr, "  standard error: \"%s\"\n", escaped(got.err, 300).c_str());
    }
    return false;
}

// Reads text as a whole number in decimal, digits alone, into value; false when it is anything else
// or too large.
bool whole_number(const char *text, std::uint64_t &value)
{
    if (*text < '0' || *text > '9') {
        return false;
    }
    char *end = nullptr;
    errno = 0;
    value = std::strtoull(text, &end, 10);
    return errno == 0 && *end == '\0';
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 6) {
        std::fprintf(
            stderr,
            "usage: run_model decomment|extremum <seed> <count> <directory> <command...>\n");
        return 2;
    }
    const std::string which = argv[1];
    std::uint64_t seed = 0;
    std::uint64_t count = 0;
    if (!whole_number(argv[2], seed)) {
        std::fprintf(stderr, "run_model: the seed \"%s\" is not a whole number\n", argv[2]);
        return 2;
    }
    if (!whole_number(argv[3], count)) {
        std::fprintf(stderr, "run_model: the count \"%s\" is not a whole number\n", argv[3]);
        return 2;
    }
    // A run of no case would pass having checked nothing.
    if (count == 0) {
        std::fprintf(stderr, "run_model: a count of 0 runs checks nothing\n");
        return 1;
    }
    const std::string dir = argv[4];
    const std::vector<std::string> command(argv + 5, argv + argc);
    if (which != "decomment" && which != "extremum") {
        std::fprintf(stderr, "run_model: no model of %s\n", which.c_str());
        return 2;
    }

    Generator generate(seed);
    unsigned long failures = 0;
    for (std::uint64_t i = 0; i < count && failures < 5; ++i) {
        const std::string what = which + " run " + std::to_string(i) + " of seed " + argv[2];
        if (which == "decomment") {
            const std::string input = generate.line();
            if (!matches(run(command, {}, input, dir), model_decomment(input),
                         what + ", input \"" + escaped(input, 300) + "\"")) {
                ++failures;
            }
        } else {
            const std::vector<std::string> args = generate.arguments();
            std::string shown = what + ", arguments";
            for (const std::string &arg : args) {
                shown += " \"" + escaped(arg, 300) + "\"";
            }
            if (!matches(run(command, args, "", dir), model_extremum(args), shown)) {
                ++failures;
            }
        }
    }
    if (failures > 0) {
        std::fprintf(stderr, "%s: runs differ from the model\n", which.c_str());
        return 1;
    }
    std::printf("%llu runs of %s matched the model (seed %s)\n",
                static_cast<unsigned long long>(count), which.c_str(), argv[2]);
    return 0;
}
