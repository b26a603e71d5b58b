// extremum: prints the largest (-l) or the smallest (-s) of the integers on its command line.

#include "to_int.h"

#include <cstdio>
#include <cstring>

namespace {

// The largest or the smallest of the numbers in argv[2] to argv[argc - 1]; a tie keeps the first.
int extremum(int argc, char *argv[], bool largest)
{
    int value = to_int(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int candidate = to_int(argv[i]);
        if (largest ? candidate > value : candidate < value) {
            value = candidate;
        }
    }
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::printf("Invalid option. -l for largest number or -s for smallest\n"
                    "number followed by ten numbers.");
    } else if (std::strcmp(argv[1], "-l") == 0) {
        std::printf("The largest number is %d\n", extremum(argc, argv, true));
    } else if (std::strcmp(argv[1], "-s") == 0) {
        std::printf("The smallest number is %d\n", extremum(argc, argv, false));
    } else {
        std::printf("Invalid option.\n");
    }

    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
