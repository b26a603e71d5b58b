# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# End-to-end checks of extremum: arguments, exact standard output, exit status.
# See add_e2e_table.cmake for the form of a check.

set(usage [[Invalid option. -l for largest number or -s for smallest\nnumber followed by ten numbers.]])

check(largest_of_one     ARGS -l 5                    OUT [[The largest number is 5\n]])
check(largest            ARGS -l 3 9 -4 9 1           OUT [[The largest number is 9\n]])
check(smallest           ARGS -s 3 9 -4 9 1           OUT [[The smallest number is -4\n]])
check(largest_negative   ARGS -l -5 -9                OUT [[The largest number is -5\n]])
check(smallest_of_twelve ARGS -s 10 20 30 40 50 60 70 80 90 100 110 5
                                                      OUT [[The smallest number is 5\n]])

# Too few arguments: the usage text, with no final line feed, whatever the option.
check(usage_no_arguments                              OUT "${usage}")
check(usage_lone_option  ARGS -l                      OUT "${usage}")
check(usage_lone_other   ARGS -x                      OUT "${usage}")

# Only the whole texts -l and -s are options; the numbers are then not looked at.
check(invalid_x          ARGS -x 1 2                  OUT [[Invalid option.\n]])
check(invalid_upper      ARGS -L 1 2                  OUT [[Invalid option.\n]])
check(invalid_double     ARGS --l 1 2                 OUT [[Invalid option.\n]])
check(invalid_bare       ARGS l 1 2                   OUT [[Invalid option.\n]])
check(invalid_longer     ARGS -ls 1 2                 OUT [[Invalid option.\n]])
check(invalid_blank      ARGS "-l " 1                 OUT [[Invalid option.\n]])
check(invalid_empty      ARGS "" 1                    OUT [[Invalid option.\n]])

# Conversion: blanks and a sign are taken, digits run to the first non-digit, no digits give 0.
check(junk_is_zero       ARGS -l abc 7                OUT [[The largest number is 7\n]])
check(junk_is_smallest   ARGS -s 3 x                  OUT [[The smallest number is 0\n]])
check(digits_then_junk   ARGS -l 12abc 4              OUT [[The largest number is 12\n]])
check(sign_and_blank     ARGS -s +8 " 6"              OUT [[The smallest number is 6\n]])
check(white_space        ARGS -l [[\t\n\v\f\r 9]] 1     OUT [[The largest number is 9\n]])
check(empty_is_zero      ARGS -s "" 4                 OUT [[The smallest number is 0\n]])
check(double_sign        ARGS -l -5 +-9               OUT [[The largest number is 0\n]])
# '/' and ':' stand just before '0' and after '9': neither is a digit.
check(slash_is_zero      ARGS -s 5 /                  OUT [[The smallest number is 0\n]])
check(colon_is_zero      ARGS -l 1 :                  OUT [[The largest number is 1\n]])
check(colon_ends_number  ARGS -l 7: 3                 OUT [[The largest number is 7\n]])

# Values outside the 32-bit range clamp to it.
check(clamp_high         ARGS -l 4294967297 3         OUT [[The largest number is 2147483647\n]])
check(clamp_low          ARGS -s 3 -99999999999999999999999999999
                                                      OUT [[The smallest number is -2147483648\n]])
check(int_min            ARGS -s 0 -2147483648        OUT [[The smallest number is -2147483648\n]])
check(int_max            ARGS -l 0 2147483647         OUT [[The largest number is 2147483647\n]])
check(thirty_digits      ARGS -l 123456789012345678901234567890 -1
                                                      OUT [[The largest number is 2147483647\n]])

# Long command lines: every number counts (Windows caps a command line at 32767 characters).
check(many_numbers_high  ARGS -l SEQUENCE -50000 49999 OUT [[The largest number is 49999\n]] NOT_WINDOWS)
check(many_numbers_low   ARGS -s SEQUENCE 50000 -49999 OUT [[The smallest number is -49999\n]] NOT_WINDOWS)
check(empty_arguments    ARGS -l "" "" ""             OUT [[The largest number is 0\n]])

# A failed write fails the run.
check(write_error        ARGS -l 1 2 STDOUT_FULL      EXIT 1)
