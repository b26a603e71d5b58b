// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
// Runs a program on a pseudo-terminal the way a person at a keyboard would: it waits for text on
// the screen, types keys, and at the end compares the screen, the exit status and what the program
// left unread in the terminal's input queue.
//
// usage: run_terminal [option...] -- command [argument...]
//
// Steps, done in the order given:
//   --wait TEXT    wait until TEXT is on the screen
//   --type KEYS    type KEYS (Enter is \r, as a keyboard sends it)
//   --eof          type end of input: Ctrl-D, or with --windows Ctrl-Z and Enter (where a Windows
//                  console echoes "^Z", as Windows and Wine 10 do, that echo is the console's,
//                  and the screen is read without it)
// Checks, made once the program has ended:
//   --screen TEXT  the whole screen, its lines joined by \n, down to the cursor's line
//   --shows TEXT   the screen holds TEXT somewhere
//   --exit N       the exit status (default 0)
//   --left TEXT    what stays unread on the terminal (default nothing)
// Settings:
//   --windows      the program runs in a Windows console (Wine): the console reads the terminal
//                  itself, so --left is not checked
//   --gone         the terminal has gone away before the program starts (its other side is
//                  closed, so writing to it fails)
//   --input TEXT   standard input is a file that holds TEXT, not the terminal
// Each step, and the end, is waited for at most 30 seconds (wait_seconds).
//
// TEXT and KEYS take the escapes of tests/common/escapes.h; an unknown or cut one is refused.

#include "escapes.h"
#include "exit_status.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>
#include <vterm.h>

namespace {

constexpr int rows = 50;
constexpr int columns = 132; // wide enough for "Output: " and 99 characters on one line

// Text that a console echoed at a place of the session: its line, counted from the first line that
// scrolled off, and its column.
struct Echo {
    std::size_t line;
    std::size_t col;
    std::string text;
};

// What a terminal of rows by columns shows, as libvterm draws it: the lines that scroll off the top
// are kept, so the whole session can be read back. Every row ends its line: libvterm does not say
// which rows a long line ran on into, and no case reads text across such a join.
class Screen {
  public:
    Screen() : terminal_(vterm_new(rows, columns))
    {
        vterm_set_utf8(terminal_, 1);
        vterm_output_set_callback(terminal_, &Screen::answer, this);
        screen_ = vterm_obtain_screen(terminal_);
        callbacks_.sb_pushline = &Screen::scrolled_off;
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        vterm_screen_reset(screen_, 1);
    }
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;
    ~Screen()
    {
        vterm_free(terminal_);
    }

    // Feeds output from the program; returns what the terminal owes in answer (a cursor position
    // report, say).
    std::string feed(const std::string &bytes)
    {
        reply_.clear();
        vterm_input_write(terminal_, bytes.data(), bytes.size());
        return reply_;
    }

    // The session as text: the lines that scrolled off, then the screen's rows down to the last
    // that holds text or the cursor, each without its trailing blanks. The cursor's row runs at
    // least to the cursor, so a prompt's closing blank counts, and so does a line feed that left
    // the cursor on a row of its own.
    std::string text() const
    {
        VTermPos cursor{};
        vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &cursor);
        std::vector<std::string> lines = scrolled_;
        int last = cursor.row;
        for (int row = 0; row < rows; ++row) {
            std::string line;
            for (int col = 0; col < columns; ++col) {
                VTermScreenCell cell{};
                vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
                append(line, cell);
            }
            line.erase(line.find_last_not_of(' ') + 1);
            if (row == cursor.row && line.size() < static_cast<std::size_t>(cursor.col)) {
                line.resize(static_cast<std::size_t>(cursor.col), ' ');
            }
            if (!line.empty() && row > last) {
                last = row;
            }
            lines.push_back(line);
        }
        for (const Echo &echo : echoes_) {
            std::string &line = lines[echo.line];
            if (echo.col <= line.size() &&
                line.compare(echo.col, echo.text.size(), echo.text) == 0) {
                line.erase(echo.col, echo.text.size());
                line.erase(line.find_last_not_of(' ') + 1);
            }
        }
        lines.resize(scrolled_.size() + static_cast<std::size_t>(last) + 1);
        std::string all;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            all += (i > 0 ? "\n" : "") + lines[i];
        }
        return all;
    }

    // Notes that the console may echo text where the cursor stands now: text() leaves it out, and
    // draws what followed it on that line as if the echo had not been there.
    void console_echo(const std::string &text)
    {
        VTermPos cursor{};
        vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &cursor);
        echoes_.push_back({scrolled_.size() + static_cast<std::size_t>(cursor.row),
                           static_cast<std::size_t>(cursor.col), text});
    }

  private:
    // A cell's character in UTF-8; an empty cell is a blank, and the second half of a wide
    // character adds nothing.
    static void append(std::string &line, const VTermScreenCell &cell)
    {
        const uint32_t c = cell.chars[0];
        if (c == 0) {
            line += ' ';
        } else if (c < 0x80) {
            line += static_cast<char>(c);
        } else if (c < 0x800) {
            line += static_cast<char>(0xc0 | (c >> 6));
            line += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            line += static_cast<char>(0xe0 | (c >> 12));
            line += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            line += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c <= 0x10ffff) {
            line += static_cast<char>(0xf0 | (c >> 18));
            line += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            line += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            line += static_cast<char>(0x80 | (c & 0x3f));
        }
    }

    static void answer(const char *bytes, std::size_t length, void *user)
    {
        auto *self = static_cast<Screen *>(user);
        self->reply_.append(bytes, length);
    }

    static int scrolled_off(int cols, const VTermScreenCell *cells, void *user)
    {
        std::string line;
        for (int col = 0; col < cols; ++col) {
            append(line, cells[col]);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        static_cast<Screen *>(user)->scrolled_.push_back(line);
        return 1;
    }

    VTerm *terminal_;
    VTermScreen *screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};
    std::vector<std::string> scrolled_;
    std::vector<Echo> echoes_;
    std::string reply_;
};

struct Step {
    enum class Kind : unsigned char { wait, type, eof } kind;
    std::string text;
};

struct Case {
    std::vector<Step> steps;
    std::vector<char *> command;
    std::optional<std::string> screen;
    std::optional<std::string> shows;
    std::optional<std::string> input;
    std::string left;
    int exit_status = 0;
    bool windows = false;
    bool gone = false;
};

// How long each step and the end are waited for: well within the test's own time limit.
constexpr int wait_seconds = 30;

[[noreturn]] void usage(const char *why)
{
    std::fprintf(stderr, "run_terminal: %s\nusage: run_terminal [option...] -- command [arg...]\n",
                 why);
    std::exit(2);
}

int whole_number(const std::string &option, const char *value)
{
    char *end = nullptr;
    const long number = std::strtol(value, &end, 10);
    if (end == value || *end != '\0' || number < 0 || number > 10000) {
        usage((option + " takes a whole number").c_str());
    }
    return static_cast<int>(number);
}

// The bytes that an option's text stands for; a text that is not well formed is refused.
std::string decode(const std::string &option, const char *value)
{
    std::string bytes;
    const std::string wrong = decode_escapes(value, bytes);
    if (!wrong.empty()) {
        usage((option + " \"" + value + "\": " + wrong).c_str());
    }
    return bytes;
}

Case parse(int argc, char *argv[])
{
    Case c;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string option = argv[i];
        if (option == "--eof") {
            c.steps.push_back({Step::Kind::eof, ""});
            continue;
        }
        if (option == "--windows") {
            c.windows = true;
            continue;
        }
        if (option == "--gone") {
            c.gone = true;
            continue;
        }
        if (i + 1 >= argc) {
            usage(("no value after " + option).c_str());
        }
        const char *value = argv[++i];
        if (option == "--wait") {
            c.steps.push_back({Step::Kind::wait, decode(option, value)});
        } else if (option == "--type") {
            c.steps.push_back({Step::Kind::type, decode(option, value)});
        } else if (option == "--screen") {
            c.screen = decode(option, value);
        } else if (option == "--shows") {
            c.shows = decode(option, value);
        } else if (option == "--left") {
            c.left = decode(option, value);
        } else if (option == "--exit") {
            c.exit_status = whole_number(option, value);
        } else if (option == "--input") {
            c.input = decode(option, value);
        } else {
            usage(("unknown option " + option).c_str());
        }
    }
    for (++i; i < argc; ++i) {
        c.command.push_back(argv[i]);
    }
    if (c.command.empty()) {
        usage("no command");
    }
    if (c.gone && !c.steps.empty()) {
        usage("nothing can be typed at a terminal that has gone away");
    }
    c.command.push_back(nullptr);
    // End of input, typed as the terminal in use expects it.
    for (Step &step : c.steps) {
        if (step.kind == Step::Kind::eof) {
            step.text = c.windows ? "\x1a\r" : "\x04";
        }
    }
    return c;
}

[[noreturn]] void fail_system(const char *what)
{
    std::fprintf(stderr, "run_terminal: %s: %s\n", what, std::strerror(errno));
    std::exit(2);
}

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A pseudo-terminal of rows by columns with its default line discipline (canonical input, echo).
void open_terminal(int &master, int &slave)
{
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        fail_system("cannot open a pseudo-terminal");
    }
    const char *name = ptsname(master);
    slave = name == nullptr ? -1 : open(name, O_RDWR | O_NOCTTY);
    if (slave < 0) {
        fail_system("cannot open the terminal side of the pseudo-terminal");
    }
    winsize size{};
    size.ws_row = rows;
    size.ws_col = columns;
    ioctl(master, TIOCSWINSZ, &size);
}

// Starts the command in a session of its own whose controlling terminal is slave, as a shell at a
// terminal would; with input set, standard input is that file instead.
pid_t start(const Case &c, int slave, const char *input)
{
    const pid_t pid = fork();
    if (pid < 0) {
        fail_system("cannot fork");
    }
    if (pid > 0) {
        return pid;
    }
    setsid();
    if (!c.gone) {
        ioctl(slave, TIOCSCTTY, 0);
    }
    const int in = input != nullptr ? open(input, O_RDONLY) : slave;
    if (in < 0 || dup2(in, 0) < 0 || dup2(slave, 1) < 0 || dup2(slave, 2) < 0) {
        _exit(126);
    }
    // Leave only the standard streams open; a pseudo-terminal's other side kept open would
    // keep it from ever going away.
    for (int fd = 3; fd < 256; ++fd) {
        close(fd);
    }
    execvp(c.command[0], c.command.data());
    _exit(127);
}

struct Session {
    int master;
    pid_t pid;
    Screen screen;
    std::string output; // every byte the program wrote, escapes included
    int status = -1;
};

// Reads what the program wrote for up to seconds; returns early once done() holds, or, when the
// program has ended, once nothing more comes.
template <typename Done>
bool pump(Session &s, double seconds, Done done)
{
    const double end = now() + seconds;
    while (!done()) {
        if (s.status < 0) {
            int wait_status = 0;
            if (waitpid(s.pid, &wait_status, WNOHANG) == s.pid) {
                s.status = exit_status(wait_status);
            }
        }
        const double rest = end - now();
        if (rest <= 0) {
            return false;
        }
        pollfd fd{s.master, POLLIN, 0};
        const int wait_ms = s.status >= 0 ? 200 : rest < 0.05 ? static_cast<int>(rest * 1000) : 50;
        const int ready = poll(&fd, 1, wait_ms);
        if (ready > 0 && (fd.revents & POLLIN) != 0) {
            char buffer[4096];
            const ssize_t got = read(s.master, buffer, sizeof buffer);
            if (got > 0) {
                const std::string bytes(buffer, static_cast<std::size_t>(got));
                s.output += bytes;
                const std::string reply = s.screen.feed(bytes);
                // libvterm's output callback fills the reply, which cppcheck cannot see.
                // cppcheck-suppress knownConditionTrueFalse
                if (!reply.empty() && write(s.master, reply.data(), reply.size()) < 0) {
                    fail_system("cannot answer the program");
                }
                continue;
            }
        }
        if (s.status >= 0 && (ready == 0 || (fd.revents & POLLIN) == 0)) {
            return done();
        }
    }
    return true;
}

// Types keys in pieces, reading the echo in between, so that neither side's buffer fills.
void type(Session &s, const std::string &keys)
{
    for (std::size_t at = 0; at < keys.size();) {
        const std::size_t piece = keys.size() - at < 256 ? keys.size() - at : 256;
        const ssize_t put = write(s.master, keys.data() + at, piece);
        if (put < 0 && errno != EAGAIN && errno != EINTR) {
            fail_system("cannot type");
        }
        at += put > 0 ? static_cast<std::size_t>(put) : 0;
        pump(s, 0.01, [] { return false; });
    }
}

// Whether the terminal's line discipline gathers typed keys into lines (canonical mode).
bool in_line_mode(int slave)
{
    termios mode{};
    return tcgetattr(slave, &mode) == 0 && (mode.c_lflag & ICANON) != 0;
}

// What a reader of the terminal would get next: the lines left in its input queue.
std::string unread(int slave)
{
    int queued = 0;
    ioctl(slave, FIONREAD, &queued);
    std::string bytes;
    fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(slave, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (queued > 0 && bytes.empty()) {
        bytes = "(" + std::to_string(queued) + " bytes that could not be read)";
    }
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    const Case c = parse(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);

    int master = -1;
    int slave = -1;
    open_terminal(master, slave);

    char input[] = "/tmp/run_terminal.XXXXXX";
    if (c.input) {
        const int fd = mkstemp(input);
        if (fd < 0 || write(fd, c.input->data(), c.input->size()) < 0 || close(fd) != 0) {
            fail_system("cannot write the input file");
        }
    }
    if (c.gone) {
        // Close the other side before the program starts, so that its first write fails.
        close(master);
    }

    Session s{master, start(c, slave, c.input ? input : nullptr), Screen(), "", -1};
    bool failed = false;
    if (c.gone) {
        close(slave);
        int wait_status = 0;
        waitpid(s.pid, &wait_status, 0);
        s.status = exit_status(wait_status);
    }
    for (const Step &step : c.steps) {
        if (step.kind != Step::Kind::wait) {
            // Wine's console takes the terminal out of line mode only once the program reads;
            // keys typed before then would be taken as lines by the terminal, not as keys.
            if (c.windows && !pump(s, wait_seconds, [&] { return !in_line_mode(slave); })) {
                std::fprintf(stderr, "waited %d s for the console to read\n", wait_seconds);
                failed = true;
                break;
            }
            if (c.windows && step.kind == Step::Kind::eof) {
                s.screen.console_echo("^Z");
            }
            type(s, step.text);
            continue;
        }
        const bool seen = pump(
            s, wait_seconds, [&] { return s.screen.text().find(step.text) != std::string::npos; });
        if (!seen) {
            std::fprintf(stderr, "waited %d s for \"%s\" on the screen\n", wait_seconds,
                         escaped(step.text).c_str());
            failed = true;
            break;
        }
    }
    if (!c.gone && !pump(s, wait_seconds, [] { return false; }) && s.status < 0) {
        std::fprintf(stderr, "the program did not end within %d s\n", wait_seconds);
        kill(s.pid, SIGKILL);
        waitpid(s.pid, nullptr, 0);
        failed = true;
    }
    if (c.input) {
        unlink(input);
    }

    const std::string screen = s.screen.text();
    if (c.screen && screen != *c.screen) {
        std::fprintf(stderr, "screen:\n  expected \"%s\"\n  got      \"%s\"\n",
                     escaped(*c.screen).c_str(), escaped(screen).c_str());
        failed = true;
    }
    if (c.shows && screen.find(*c.shows) == std::string::npos) {
        std::fprintf(stderr, "screen:\n  expected to hold \"%s\"\n  got \"%s\"\n",
                     escaped(*c.shows).c_str(), escaped(screen).c_str());
        failed = true;
    }
    if (s.status >= 0 && s.status != c.exit_status) {
        std::fprintf(stderr, "exit status: expected %d, got %d\n", c.exit_status, s.status);
        failed = true;
    }
    if (!c.windows && !c.gone) {
        const std::string left = unread(slave);
        if (left != c.left) {
            std::fprintf(stderr, "left unread on the terminal:\n  expected \"%s\"\n  got \"%s\"\n",
                         escaped(c.left).c_str(), escaped(left).c_str());
            failed = true;
        }
    }
    if (failed) {
        std::fprintf(stderr, "what the program wrote: \"%s\"\n", escaped(s.output).c_str());
        return 1;
    }
    return 0;
}
