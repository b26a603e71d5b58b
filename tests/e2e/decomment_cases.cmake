# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# End-to-end checks of decomment: standard input, exact standard output, exit status.
# See add_e2e_table.cmake for the form of a check.

string(REPEAT "0123456789" 9 c90)

check(typical            IN [[x = 1; /* note */ y = 2;\n]]  OUT [[Input: Output: x = 1;  y = 2;\n]])
check(blanks_remain      IN [[int a; /* count */ int b;\n]] OUT [[Input: Output: int a;  int b;\n]])
check(no_comment         IN [[p = q / 2; // note */\n]]     OUT [[Input: Output: p = q / 2; // note */\n]])
check(several_comments   IN [[a/**/b/* c */d\n]]            OUT [[Input: Output: abd\n]])
check(unclosed_comment   IN [[x /* open to the end\n]]      OUT [[Input: Output: x \n]])
check(no_nesting         IN [[/* one /* two */ three */\n]] OUT [[Input: Output:  three */\n]])
check(quotes_no_shield   IN [[t = '/*'; u\n]]               OUT [[Input: Output: t = '\n]])
check(arguments_ignored  IN [[a/**/b\n]] ARGS -l 1 --help "" OUT [[Input: Output: ab\n]])

# Only the first line is read; what follows stays for the next reader, cat or a second run, of the
# same file or pipe.
check(first_line_only    IN [[one\ntwo /* 2 */\n]]          OUT [[Input: Output: one\n]])
check(next_line_stays    IN [[one\ntwo\n]]                  OUT [[Input: Output: one\n]] REST [[two\n]])
check(nothing_left       IN [[one\n]]                       OUT [[Input: Output: one\n]]
                                                            AGAIN [[Input: Output: \n]])
check(two_runs           IN [[a/**/b\nc /* d */\n]]         OUT [[Input: Output: ab\n]]
                                                            AGAIN [[Input: Output: c \n]])

# The line feed goes; nothing else is dropped.
check(empty_line         IN [[\n]]                          OUT [[Input: Output: \n]])
check(no_final_line_feed IN [[abc]]                         OUT [[Input: Output: abc\n]])
check(carriage_return    IN [[a /* b */ c\r\n]]             OUT [[Input: Output: a  c\r\n]] NOT_WINDOWS)
check(ctrl_z_ordinary    IN [[a\x1ab\n]]                    OUT [[Input: Output: a\x1ab\n]] NOT_WINDOWS)
check(raw_bytes          IN [[\x01\x7f\xff/*\x80*/\xfe\n]]  OUT [[Input: Output: \x01\x7f\xff\xfe\n]])

# Windows reads standard input in text mode: CR LF arrives as a line feed, and Ctrl-Z ends the input.
check(crlf_line          IN [[x /* y */ z\r\n]]             OUT [[Input: Output: x  z\n]] ONLY_WINDOWS)
check(ctrl_z_first       IN [[\x1aabc\n]]                   OUT [[Input: Output: \n]] ONLY_WINDOWS)
check(ctrl_z_inside      IN [[ab\x1acd\n]]                  OUT [[Input: Output: ab\n]] ONLY_WINDOWS)
check(crlf_rest          IN [[one\r\ntwo\r\n]]              OUT [[Input: Output: one\n]] REST [[two\r\n]]
                                                            ONLY_WINDOWS)
check(ctrl_z_rest        IN [[ab\x1acd\n]]                  OUT [[Input: Output: ab\n]] REST [[cd\n]]
                                                            ONLY_WINDOWS)
# The one exception: a carriage return makes the C library read one byte more, to see whether a
# line feed follows. A file gets it back; from a pipe it is lost when the return is the 99th byte.
check(return_99th        IN "${c90}abcdefgh\rZrest\n"      OUT "Input: Output: ${c90}abcdefgh\r\n"
                                                            REST [[Zrest\n]] FROM file ONLY_WINDOWS)
check(return_99th        IN "${c90}abcdefgh\rZrest\n"      OUT "Input: Output: ${c90}abcdefgh\r\n"
                                                            REST [[rest\n]] FROM pipe ONLY_WINDOWS)

# No text: end of input at once, or a NUL first. The line is empty.
check(no_input           IN [[]]                            OUT [[Input: Output: \n]])
check(nul_first          IN [[\0abc\n]]                     OUT [[Input: Output: \n]])

# A NUL ends the text; the character before it stays.
check(nul_inside         IN [[abc\0def\n]]                  OUT [[Input: Output: abc\n]])
check(nul_ends_comment   IN [[a/*b\0*/c\n]]                 OUT [[Input: Output: a\n]])

# At most 99 characters are read. 98 and a line feed fit whole; a longer line is cut after its 99th
# character, which stays, and the cut may leave a comment open.
check(line_of_98         IN "${c90}abcdefgh\n"              OUT "Input: Output: ${c90}abcdefgh\n")
check(line_of_99         IN "${c90}abcdefghi\n"             OUT "Input: Output: ${c90}abcdefghi\n")
check(line_of_100        IN "${c90}abcdefghij\n"            OUT "Input: Output: ${c90}abcdefghi\n")
check(long_line          IN "${c90}${c90}${c90}\n"          OUT "Input: Output: ${c90}012345678\n")
check(cut_opens_comment  IN "${c90}abcdefg/*x*/z\n"         OUT "Input: Output: ${c90}abcdefg\n")

# From a file or a pipe the rest of a cut line stays too: after 99 bytes the next reader starts with
# the 100th, even when it is the line feed. Nothing after the line is read, however much there is.
string(REPEAT "0123456789" 5 c50)
string(REPEAT "0123456789abcdef" 6400 k100)
check(rest_of_cut_line   IN "${c90}${c50}0123456789\nnext\n" OUT "Input: Output: ${c90}012345678\n"
                                                            REST "9${c50}\nnext\n")
check(rest_of_99_and_more IN "${c90}abcdefghiREST\nnext\n" OUT "Input: Output: ${c90}abcdefghi\n"
                                                            REST [[REST\nnext\n]])
check(rest_after_99      IN "${c90}abcdefghi\nmore\n"      OUT "Input: Output: ${c90}abcdefghi\n"
                                                            REST "\nmore\n")
check(rest_of_100_kib    IN "one\n${k100}"                  OUT [[Input: Output: one\n]] REST "${k100}")
# An earlier reader has taken the first bytes: the line starts where it stopped, past 4 GiB too,
# which takes 64-bit file offsets.
check(line_after_earlier_reader IN [[one\ntwo\n]] SKIP 5     OUT [[Input: Output: one\n]] REST [[two\n]])
check(line_past_4_gib    IN [[one\ntwo\n]] SKIP 4294967301  OUT [[Input: Output: one\n]] REST [[two\n]]
                                                            FROM file)
check(line_after_one_byte IN [[one\ntwo\n]] SKIP 1          OUT [[Input: Output: one\n]] REST [[two\n]])

# A read error prints no result line and fails; so does a failed write, of the prompt or of the
# result once the reader has gone.
check(read_error         STDIN_DIRECTORY                    OUT [[Input: ]] EXIT 1)
check(stdin_closed       STDIN_CLOSED                       OUT [[Input: ]] EXIT 1)
check(write_error        IN [[a/**/b\n]] STDOUT_FULL        EXIT 1)
check(reader_gone        IN [[a/**/b\n]] READER_GONE        OUT [[Input: ]] EXIT 1)

# A regular file is read ahead, and its offset put back to the end of the line. Its first seek reads
# where the line starts; fflush makes the second, which puts the offset back; the third reads the
# offset back, since the C library does not report every failure of the second. When the put-back
# fails the line is still printed, and the status says so.
check(put_back_fails     IN [[one\ntwo\n]] SEEK_FAILS 2      OUT [[Input: Output: one\n]] EXIT 1
                                                            NOT_WINDOWS)
# Any other input is read a byte at a time, even one that can seek: /dev/zero can, and says offset 0
# whatever was read.
check(device_bytewise    STDIN_DEVICE /dev/zero             OUT [[Input: Output: \n]] NOT_WINDOWS)
# A file whose offset cannot be read is read a byte at a time too.
check(no_seek_bytewise   IN [[one\ntwo\n]] SEEK_FAILS 1+     OUT [[Input: Output: one\n]]
                                                            REST [[two\n]] FROM file NOT_WINDOWS)
check(no_seek_espipe     IN [[one\ntwo\n]] SEEK_FAILS 1+ SEEK_ERROR ESPIPE
                                                            OUT [[Input: Output: one\n]]
                                                            REST [[two\n]] FROM file NOT_WINDOWS)
# After an earlier reader the offset goes back to where it stopped plus the line, and a put-back
# that keeps failing (every seek from the second on) is told as at the start of a file.
check(put_back_fails_after_one_byte IN [[one\ntwo\n]] SKIP 1 SEEK_FAILS 2+
                                                            OUT [[Input: Output: one\n]] EXIT 1
                                                            REST [[]] FROM file NOT_WINDOWS)
check(put_back_fails_after_five_bytes IN [[one\ntwo\n]] SKIP 5 SEEK_FAILS 2+
                                                            OUT [[Input: Output: one\n]] EXIT 1
                                                            REST [[]] FROM file NOT_WINDOWS)
# A put-back that the C library takes as done although it failed (glibc ignores ESPIPE from the
# seek of fflush; whether it tries again at exit is the library's own), and a read-back that fails
# after a put-back that worked: both are failures.
check(put_back_ignored   IN [[one\ntwo\n]] SEEK_FAILS 2 SEEK_ERROR ESPIPE
                                                            OUT [[Input: Output: one\n]] EXIT 1
                                                            NOT_WINDOWS)
check(read_back_fails    IN [[one\ntwo\n]] SEEK_FAILS 3      OUT [[Input: Output: one\n]] EXIT 1
                                                            REST [[two\n]] FROM file NOT_WINDOWS)

# Hostile input: a 10 MB line, and binary bytes with every kind of delimiter and terminator.
check(ten_megabyte_line  IN [[0123456789]] REPEAT 1000000   OUT "Input: Output: ${c90}012345678\n")
check(binary_bytes       IN [[\xde\xad*/\xbe\xef\r\x1a/*\x00\xff\n/*\n]]
                                                            OUT [[Input: Output: \xde\xad*/\xbe\xef\r\x1a\n]]
                                                            NOT_WINDOWS)
