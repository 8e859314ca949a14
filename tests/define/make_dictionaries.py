#!/usr/bin/env python3
"""Writes small dictionaries in WordNet's and GCIDE's formats, of invented words only, for
wotd-define's tests: DIR/wordnet/ (index.POS, data.POS, POS.exc) and DIR/gcide.index with
DIR/gcide.dict.dz, a dictzip file of 64-byte chunks, so that entries span chunks."""
import struct
import sys
import zlib

out = sys.argv[1]

HEADER = "  1 Invented entries for wotd's tests; not WordNet's own.  \n"
wordnet = {
    "noun": [("glimmerwick", ['a small lamp that flickers; "the glimmerwick guttered"',
                              "a person who shines only briefly"]),
             ("snorkelberry", ["a berry found under water"]),
             # For WordNet's rules of base forms, each kept to the fewest words that show one.
             ("flong", ["a long flat thing"]), ("flonx", ["a crossed flat thing"]),
             ("quaster", ["one who quasts"]), ("plonkus", ["a round stone"]),
             ("q", ["the letter after p"]), ("handwupful", ["as much as a handwup holds"]),
             ("handwup", ["a small cup"]), ("zib-zab", ["a zigzag path"]),
             ("wuzzle_fop", ["a dandy in a fuzzy coat"]), ("court_flimsy", ["a thin court"]),
             ("court", ["a yard with walls"])],
    "verb": [("frobnicate", ['twiddle a thing until it works; "she frobnicated the knob"']),
             ("backflim", ["to flim in reverse"]), ("snazze", ["to shine brightly"]),
             ("snazz", ["to shine a little"])],
    "adj": [("blorpish", ["somewhat like a blorp"]), ("quast", ["full of quasts"])],
    "adv": [],
}
exceptions = {"noun": ["flonges flong flonx", "glimmerwicken glimmerwick"],
              "verb": ["frobnicaught frobnicate"],
              "adj": ["quaster quaster"], "adv": []}
# Nouns' synsets of several words, for synonyms: (name, words, pointers, gloss), a pointer
# (symbol, the synset it points to, the word it starts from or 0 for all). A word is never
# shown as a synonym where a sense of its own has the usage vulgarism, or a gloss that says
# it is obscene.
shared = [
    ("vulgarism", ["vulgarism"], [], "a crude word"),
    ("fool", ["dimwhistle", "noodlehead", "snotbadger", "grotwhistle", "twizzle", "twonk",
              "Noodlehead"], [], "a silly person"),
    ("snot", ["snotbadger"], [(";u", "vulgarism", 0)], "a rude person"),
    ("nose", ["grotwhistle"], [], "obscene terms for a nose"),
    ("twit", ["twizzle", "twonk"], [(";u", "vulgarism", 2)], "a foolish fellow"),
    # Words the senses write with capitals, which the index holds in lower case.
    ("peer", ["Lord_Glimmer", "Glimmer"], [], "an invented peer"),
    ("faint", ["glimmer"], [], "a faint light"),
    # Examples that hold a word WordNet marks, or one of wotd-define's own (gyp).
    ("trick", ["diddlewick", "gyp"], [],
     'a small cheat; "he gypped me"; "a snotbadger did it"; "a fair diddlewick"'),
]
for pos, entries in wordnet.items():
    data, index = HEADER, [HEADER]
    for lemma, glosses in entries:
        offsets = []
        for gloss in glosses:
            offsets.append(len(data.encode()))
            data += "%08d 05 %s 01 %s 0 000 | %s  \n" % (len(data.encode()), pos[0], lemma, gloss)
        index.append("%s %s %d 1 @ %d 0 %s  \n" % (lemma, pos[0], len(offsets), len(offsets),
                                                     " ".join("%08d" % o for o in offsets)))
    if pos == "noun":
        # Offsets first (every field has its width whatever it holds), then the lines.
        line = lambda words, pointers, gloss, at, where: "%08d 05 n %02x %s %03d %s| %s  \n" % (
            at, len(words), " ".join(w + " 0" for w in words), len(pointers),
            "".join("%s %08d n %02x00 " % (sym, where.get(to, 0), src) for sym, to, src in pointers),
            gloss)
        where, at = {}, len(data.encode())
        for name, words, pointers, gloss in shared:
            where[name] = at
            at += len(line(words, pointers, gloss, at, {}).encode())
        senses = {}
        for name, words, pointers, gloss in shared:
            data += line(words, pointers, gloss, where[name], where)
            for word in words:
                if where[name] not in senses.setdefault(word.lower(), []):
                    senses[word.lower()].append(where[name])
        for word, offsets in senses.items():
            index.append("%s n %d 1 @ %d 0 %s  \n" % (word, len(offsets), len(offsets),
                                                      " ".join("%08d" % o for o in offsets)))
    import os
    os.makedirs(out + "/wordnet", exist_ok=True)
    open("%s/wordnet/data.%s" % (out, pos), "w").write(data)
    open("%s/wordnet/index.%s" % (out, pos), "w").write("".join(sorted(index)))
    open("%s/wordnet/%s.exc" % (out, pos), "w").write("".join(l + "\n" for l in exceptions[pos]))

# GCIDE: the entries' text, and an index sorted as dictd sorts it.
entries = [
    ("Quibblenaut", 'Quibblenaut \\Quib"ble*naut\\ (kw[\'i]b"b\'l*n[aum]t), n. [Invented, from\n'
     "   quibble + -naut.]\n   One who sails on {quibbles}; a pedant at sea. [R.]\n"
     "   [1913 Webster]\n\n         A quibblenaut of the first water.  --J. Doe,\n"
     "                                                  Sea Tales.\n   [PJC]\n"),
    ("Zephyrine", "Zephyrine \\Zeph\"yr*ine\\, a.\n   1. Like a west wind; gentle. ['E]tude\n"
     "      [1913 Webster]\n\n   2. (Bot.) Light as air.\n      [1913 Webster]\n"),
    ("Blorpish", 'Blorpish \\Blorp"ish\\, a.\n   Somewhat blorpy.\n   [PJC]\n'),
    # A second entry said the same way, and a word said one way as a verb, another as a noun.
    ("Blorpish", 'Blorpish \\Blorp"ish\\, n.\n   A blorpish thing.\n   [PJC]\n'),
    ("Snazz", 'Snazz \\Snazz\\ (sn[a^]z), v. i. [Invented.]\n   To shine.\n   [PJC]\n'),
    ("Snazz", 'Snazz \\Snazz\\ (sn[=a]z), n.\n   Shine.\n   [PJC]\n'),
    ("Snazz", 'Snazz \\Snazz\\ (sn[a^]z), n.\n   Dash.\n   [PJC]\n'),
    # A headword given no syllables, stress nor respelling.
    ("Snorkelberry", 'snorkelberry \\snorkelberry\\ n.\n   A berry found under water.\n   [WordNet 1.5]\n'),
    # An entry that only says where its meaning is.
    ("Glorpal", 'Glorpal \\Glor"pal\\, a.\n   [See {Blorpish}.] [R.]\n   [1913 Webster]\n'),
    # A long entry, for an index that points a word at much text.
    ("Longwindery", 'Longwindery \\Long*wind"er*y\\, n.\n   ' +
     "Talk that goes on and on and on. " * 80 + "\n   [PJC]\n"),
    ("Snor-kel-wump", 'Snor-kel-wump \\Snor"-kel-wump`\\, n.\n   A bird that snorkels. [Prov. Eng.]\n'
     "   [1913 Webster]\n"),
]
# Index lines for an entry under another casing, as dict-gcide's index has them.
# And one under a word the entry does not head, as dict-gcide's index names an entry under a
# word its text holds.
aliases = [("snor-kel-wump", "Snor-kel-wump"), ("kelwump", "Snor-kel-wump")]
text = b""
index = []
B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
def b64(n):
    digits = ""
    while True:
        digits = B64[n % 64] + digits
        n //= 64
        if n == 0:
            return digits
for head, body in entries:
    raw = body.encode()
    index.append((head, len(text), len(raw)))
    text += raw
for alias, head in aliases:
    index += [(alias, off, length) for h, off, length in index if h == head]
def key(head):
    return "".join(c.lower() for c in head if c.isalnum() or c == " ")
with open(out + "/gcide.index", "w") as f:
    for head, off, length in sorted(index, key=lambda e: key(e[0])):
        f.write("%s\t%s\t%s\n" % (head, b64(off), b64(length)))

CHUNK = 64
chunks = []
for at in range(0, len(text), CHUNK):
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    chunks.append(c.compress(text[at:at + CHUNK]) + c.flush(zlib.Z_FULL_FLUSH))
ra = struct.pack("<HHH", 1, CHUNK, len(chunks)) + b"".join(struct.pack("<H", len(c)) for c in chunks)
extra = b"RA" + struct.pack("<H", len(ra)) + ra
header = b"\x1f\x8b\x08\x0c" + b"\0\0\0\0" + b"\x02\x03" + struct.pack("<H", len(extra)) + extra
header += b"gcide.dict\0"
trailer = struct.pack("<II", zlib.crc32(text), len(text) & 0xFFFFFFFF)
open(out + "/gcide.dict.dz", "wb").write(header + b"".join(chunks) + b"\x03\x00" + trailer)
