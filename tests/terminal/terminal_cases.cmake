# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Both programs at a terminal: what is typed, what the screen shows, the exit status, and what is
# left unread for the next program to read from the terminal. See CMakeLists.txt beside this file
# for the form of a case and run_terminal.cpp for its options. Every case waits for the prompt
# before it types, so the prompt must be on the screen before the program waits for its line.

set(usage [[Invalid option. -l for largest number or -s for smallest\nnumber followed by ten numbers.]])
string(REPEAT "0123456789" 9 c90)
string(REPEAT "0123456789" 15 c150)
string(REPEAT "0123456789" 110 c1100)
string(REPEAT "0123456789" 150 c1500)
string(REPEAT "0123456789" 200 c2000)

terminal(decomment typical --wait "Input: " --type [[x = 1; /* note */ y = 2;\r]]
    --screen [[Input: x = 1; /* note */ y = 2;\nOutput: x = 1;  y = 2;\n]])

# End of input at once: an empty line. Wine's console echoes the Enter after Ctrl-Z (and Wine 10 the
# ^Z before it, which the runner takes as the console's).
terminal(decomment end_of_input NOT_WINDOWS --wait "Input: " --eof --screen [[Input: Output:\n]])
terminal(decomment end_of_input ONLY_WINDOWS --wait "Input: " --eof
    --screen [[Input:\nOutput:\n]])

# A pasted line of 1,500 characters: the result comes from its first 99, and the rest of it is
# read and dropped, so none of it reaches the shell; a line typed after it stays for the shell.
# Wine's console reads the terminal itself, so there nothing is left on the terminal either way.
terminal(decomment long_line NOT_WINDOWS --wait "Input: " --type "${c1500}\r" --type [[second\r]]
    --shows "\nOutput: ${c90}012345678\n" --left [[second\n]])
terminal(decomment long_line ONLY_WINDOWS --wait "Input: " --type "${c1500}\r"
    --shows "\nOutput: ${c90}012345678\n")

# The dropped rest ends at the line feed alone, however many reads of the terminal it takes and
# whatever control characters it holds; or at end of input, when the line ends there (the first
# Ctrl-D hands over the text typed so far, the second ends the input).
terminal(decomment rest_with_tab --wait "Input: " --type "${c1100}\t${c2000}\r" --type [[second\r]]
    --shows "Output: ${c90}012345678\n" --left [[second\n]])
terminal(decomment cut_at_end_of_input --wait "Input: " --type "${c150}" --eof --eof
    --shows "Output: ${c90}012345678\n")

# Only a line that was cut has a rest to drop: 99 characters leave just the line feed, and a line
# with a NUL in it was read whole.
terminal(decomment line_of_99 NOT_WINDOWS --wait "Input: " --type "${c90}abcdefghi\r"
    --type [[second\r]] --shows "\nOutput: ${c90}abcdefghi\n" --left [[second\n]])
terminal(decomment nul_inside NOT_WINDOWS --wait "Input: " --type [[ab\x00cd\r]]
    --type [[second\r]] --shows "\nOutput: ab\n" --left [[second\n]])

# The terminal has gone away: writing to it fails, and so does the run.
terminal(decomment terminal_gone --gone --input [[x = 1; /* note */ y = 2;\n]] --exit 1)

terminal(extremum largest --screen [[The largest number is 9\n]] ARGS -l 3 9)
# The usage text leaves the cursor at the end of its last line.
terminal(extremum usage --screen "${usage}" ARGS -l)
terminal(extremum terminal_gone --gone --exit 1 ARGS -l 3 9)
