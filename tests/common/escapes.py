# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
"""The one escape syntax of the test cases, for the bytes a case gives and for the bytes a failure
shows: \\n \\r \\t \\v \\f \\\\ \\0 and \\xHH (two hex digits); every other character stands for its
UTF-8 bytes."""

import string

DECODED = {"n": b"\n", "r": b"\r", "t": b"\t", "v": b"\v", "f": b"\f", "\\": b"\\", "0": b"\0"}
SHOWN = {ord("\n"): "\\n", ord("\r"): "\\r", ord("\t"): "\\t", ord("\\"): "\\\\"}


class EscapeError(ValueError):
    """An unknown or cut escape: what it stands for is not guessed."""


def decode(text):
    """The bytes that text stands for."""
    data = bytearray()
    i = 0
    while i < len(text):
        if text[i] != "\\":
            data += text[i].encode()
            i += 1
        elif i + 1 == len(text):
            raise EscapeError("cut escape \\ at the end")
        elif text[i + 1] in DECODED:
            data += DECODED[text[i + 1]]
            i += 2
        elif text[i + 1] == "x":
            digits = text[i + 2:i + 4]
            if len(digits) != 2 or not all(digit in string.hexdigits for digit in digits):
                raise EscapeError(f"cut escape \\x{digits}")
            data.append(int(digits, 16))
            i += 4
        else:
            raise EscapeError(f"unknown escape \\{text[i + 1]}")
    return bytes(data)


def encode(data):
    """The text in this syntax that stands for the bytes."""
    return "".join(SHOWN.get(byte, chr(byte) if 32 <= byte < 127 else f"\\x{byte:02x}")
                   for byte in data)


def render(data, limit=400):
    """The bytes as a failure shows them: encoded, in double quotes, at most the first limit."""
    more = f"... ({len(data)} bytes)" if len(data) > limit else ""
    return f'"{encode(data[:limit])}"{more}'


def decode_text(value):
    """The bytes that a text of a table stands for: a string in this syntax, or a list of pieces,
    each a text or a pair [text, count] that stands for the text count times over."""
    if isinstance(value, str):
        return decode(value)
    if not isinstance(value, list):
        raise EscapeError(f"a text is a string or a list of pieces, not {value!r}")
    return b"".join(decode_text(piece[0]) * piece[1]
                    if isinstance(piece, list) and len(piece) == 2 and isinstance(piece[1], int)
                    else decode_text(piece) for piece in value)
