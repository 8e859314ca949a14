#!/usr/bin/env python3
"""Writes src/define/greek_compositions.inc: the canonical compositions of Greek letters with
the marks GCIDE's Greek carries (breathings, diaeresis, acute, circumflex, iota below), as
pairs (letter, mark, composed letter), from the Unicode Character Database's UnicodeData.txt
and CompositionExclusions.txt (Debian's unicode-data installs them in /usr/share/unicode):

    python3 tools/greek_compositions.py [UCD_DIR] >src/define/greek_compositions.inc

A pair is a composed letter of the Greek blocks (U+0370..U+03FF, U+1F00..U+1FFF) whose
canonical decomposition is two code points, a letter and one of those marks, and which the
exclusions do not keep from composing: so that composing a letter with its marks, a mark at a
time, gives NFC. The header names the Unicode version and each file's SHA-256;
tests/define/greek_letters_test.cpp holds the table to the files.
"""
import re
import sys

from unicode_files import read

directory = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
marks = {0x0301, 0x0308, 0x0313, 0x0314, 0x0342, 0x0345}


unicode_data, unicode_data_sha = read(directory, "UnicodeData.txt")
exclusions, exclusions_sha = read(directory, "CompositionExclusions.txt")
version = re.match(r"# CompositionExclusions-(\d+\.\d+\.\d+)\.txt", exclusions).group(1)
excluded = {int(line.split("#")[0].strip(), 16) for line in exclusions.splitlines()
            if line.split("#")[0].strip()}

pairs = []
for line in unicode_data.splitlines():
    fields = line.split(";")
    c, decomposition = int(fields[0], 16), fields[5]
    if not (0x0370 <= c <= 0x03FF or 0x1F00 <= c <= 0x1FFF) or c in excluded:
        continue
    if not decomposition or decomposition.startswith("<"):
        continue
    parts = [int(p, 16) for p in decomposition.split()]
    if len(parts) == 2 and parts[1] in marks:
        pairs.append((parts[0], parts[1], c))

print(f"// Made by tools/greek_compositions.py from Unicode {version}, the files of its character")
print("// database whose SHA-256 follow:")
for name, sha in (("UnicodeData.txt", unicode_data_sha),
                  ("CompositionExclusions.txt", exclusions_sha)):
    print(f"//   {name} {sha}")
print("// Greek letters composed with a mark, in order of letter and mark. Do not edit; run the")
print("// script.")
print(f'constexpr std::string_view compositions_version = "{version}";')
print("constexpr Composition compositions[] = {")
for letter, mark, composed in sorted(pairs):
    print(f"    {{0x{letter:04X}, 0x{mark:04X}, 0x{composed:04X}}},")
print("};")
