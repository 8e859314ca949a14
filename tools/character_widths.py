#!/usr/bin/env python3
"""Writes src/companions/character_widths.inc: the characters a terminal gives no column
(combining and zero-width ones) and two (wide ones), as ranges for text_columns, from the
Unicode Character Database's UnicodeData.txt, EastAsianWidth.txt and DerivedCoreProperties.txt (Debian's
unicode-data installs them in /usr/share/unicode):

    python3 tools/character_widths.py [UCD_DIR] \
        >src/companions/character_widths.inc

No column: the assigned characters of General_Category Mn and Me; those of Cf that are
Default_Ignorable_Code_Point (the others, such as U+0600 ARABIC NUMBER SIGN, are marks a
terminal shows), but U+00AD SOFT HYPHEN, which a terminal shows too; the Hangul fillers U+3164
and U+FFA0; and the Hangul jamo vowels and final consonants that join a syllable
(U+1160..U+11FF, U+D7B0..U+D7FF). Two: the assigned characters whose East_Asian_Width is W or
F. One: any other, unassigned ones too. The header names the Unicode version and each file's
SHA-256; tests/companions/text_widths_test.cpp holds the table to the files over every code point.
"""
import re
import sys

from unicode_files import read

directory = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"


unicode_data, unicode_data_sha = read(directory, "UnicodeData.txt")
widths, widths_sha = read(directory, "EastAsianWidth.txt")
properties, properties_sha = read(directory, "DerivedCoreProperties.txt")
version = re.match(r"# EastAsianWidth-(\d+\.\d+\.\d+)\.txt", widths).group(1)

category = {}  # assigned code point: General_Category
first = None
for line in unicode_data.splitlines():
    fields = line.split(";")
    c, name, gc = int(fields[0], 16), fields[1], fields[2]
    if name.endswith(", First>"):
        first = c
        continue
    for d in range(first if name.endswith(", Last>") else c, c + 1):
        category[d] = gc

def code_points(text, wanted):
    """The code points of the lines of a property file whose value is `wanted`."""
    for line in text.splitlines():
        line = line.split("#")[0].strip()
        if not line:
            continue
        points, value = (part.strip() for part in line.split(";")[:2])
        if value == wanted:
            low, _, high = points.partition("..")
            yield from range(int(low, 16), int(high or low, 16) + 1)


ignorable = set(code_points(properties, "Default_Ignorable_Code_Point"))
east_asian = {}
for value in ("W", "F"):
    east_asian.update(dict.fromkeys(code_points(widths, value), value))


def columns(c):
    gc = category.get(c)
    if gc is None:
        return 1
    if gc in ("Mn", "Me") or (gc == "Cf" and c in ignorable and c != 0x00AD) or \
            c in (0x3164, 0xFFA0) or 0x1160 <= c <= 0x11FF or 0xD7B0 <= c <= 0xD7FF:
        return 0
    return 2 if east_asian.get(c) in ("W", "F") else 1


def ranges(width):
    found, start = [], None
    for c in range(0x110000 + 1):
        if c < 0x110000 and columns(c) == width:
            if start is None:
                start = c
        elif start is not None:
            found.append((start, c - 1))
            start = None
    return found


print(f"// Made by tools/character_widths.py from Unicode {version}, the files of its character")
print("// database whose SHA-256 follow:")
for name, sha in (("UnicodeData.txt", unicode_data_sha), ("EastAsianWidth.txt", widths_sha),
                  ("DerivedCoreProperties.txt", properties_sha)):
    print(f"//   {name} {sha}")
print("// The characters a terminal gives no column and two. Do not edit; run the script.")
print(f'constexpr std::string_view table_version = "{version}";')
for name, width in (("zero_width", 0), ("wide", 2)):
    print(f"constexpr Range {name}[] = {{")
    for low, high in ranges(width):
        print(f"    {{0x{low:04X}, 0x{high:04X}}},")
    print("};")
