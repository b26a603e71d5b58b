// decomment: reads one line from standard input and prints it without its block comments.

#include "remove_comments.h"

#include <cstdio>
#include <cstring>

int main()
{
    char s1[100];
    char s2[100];

    std::printf("Input: ");

    if (std::fgets(s1, static_cast<int>(sizeof s1), stdin) == nullptr) {
        // A read error leaves s1 undefined: there is no line to print.
        if (std::ferror(stdin) != 0) {
            std::fflush(stdout);
            return 1;
        }
        // End of input before any character: the line is empty.
        s1[0] = '\0';
    }

    // Drop the line feed only when the line has one; a line cut short or ended by end of input or
    // a NUL byte keeps all of its characters.
    const std::size_t n = std::strlen(s1);
    if (n > 0 && s1[n - 1] == '\n') {
        s1[n - 1] = '\0';
    }

    remove_comments(s1, s2);
    std::printf("Output: %s\n", s2);

    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
