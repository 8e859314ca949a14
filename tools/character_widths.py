#!/usr/bin/env python3
"""Writes src/character_widths.inc: the code points the C library's wcwidth, in C.UTF-8, gives
no column (combining and zero-width characters) and two (wide ones), as ranges for
text_columns. Run it on the C library the table should follow, then check
tests/text_widths_test.cpp, which holds text_columns to wcwidth over every code point:

    python3 tools/character_widths.py >src/character_widths.inc
"""
import ctypes

libc = ctypes.CDLL("libc.so.6")
LC_ALL = 6
if not libc.setlocale(LC_ALL, b"C.UTF-8"):
    raise SystemExit("character_widths.py: no C.UTF-8 locale")
libc.gnu_get_libc_version.restype = ctypes.c_char_p
version = libc.gnu_get_libc_version().decode()


def ranges(width):
    found, start = [], None
    for c in range(0x20, 0x110000 + 1):
        if c < 0x110000 and libc.wcwidth(c) == width:
            if start is None:
                start = c
        elif start is not None:
            found.append((start, c - 1))
            start = None
    return found


print(f"// Made by tools/character_widths.py from the wcwidth of the GNU C Library {version}, in")
print("// C.UTF-8: the characters it gives no column and two. Do not edit; run the script.")
for name, width in (("zero_width", 0), ("wide", 2)):
    print(f"constexpr Range {name}[] = {{")
    for first, last in ranges(width):
        print(f"    {{0x{first:04X}, 0x{last:04X}}},")
    print("};")
