#!/usr/bin/env bash
# The login card, over every word of the shipped list at four terminal widths: at most 15
# lines after wotd's message, with the blank line before them, none wider than the width
# wotd-define takes (COLUMNS less one, in columns as Python's Unicode database counts them);
# its lines are the whole entry's first lines, and where the card ends within a paragraph of
# the entry, its last line says so with "…". A paragraph of the entry opens at the left margin,
# at three columns ("   1. ", or a GCIDE paragraph), with a number ("  10. ") or with
# "synonyms:"; a line further in continues one. The cards come from card_dump, which calls
# what wotd-define calls; wotd-define itself, run on a sample of the words, shows wotd's message
# and then the same card. Needs wordnet-base and dict-gcide; skipped (status 77) without them.
# Names each card that does not fit.
set -u
source "$(dirname "$0")/../expect.sh"
dump=$(realpath "$1")
define=$(realpath "$2")
words_file=$3
wordnet=/usr/share/wordnet gcide=/usr/share/dictd/gcide
[[ -r $wordnet/index.noun && -r $gcide.index ]] ||
    { echo "SKIP: needs wordnet-base and dict-gcide"; exit 77; }
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
widths=(19 39 78 199)

"$dump" "$wordnet" "$gcide" "$words_file" "${widths[@]}" >"$work/dump"
expect "card_dump reads every word" test $? = 0

# Every 97th word, as wotd-define shows it at login and whole, against the dump.
mkdir "$work/run"
mapfile -t sample < <(tr -d '\r' <"$words_file" | grep . | awk 'NR % 97 == 1')
for word in "${sample[@]}"; do
    printf '%s\r\n' "$word" >"$work/run/unusual.lst"
    for width in "${widths[@]}"; do
        upper=${word^^}
        dumped=$(sed -n "/^=== $upper $width card\$/,/^=== /p" "$work/dump" | sed '1d;$d')
        out=$(cd "$work/run" && COLUMNS=$((width + 1)) "$define")
        expect "$word at $width: wotd's message, a blank line, the card" \
            test "$out" = $'\nThe word for the day is '"$upper."$'\n\n'"$dumped"
        dumped=$(sed -n "/^=== $upper $width whole\$/,/^=== /p" "$work/dump" | sed '1d;$d')
        expect "$word at $width: the whole entry" \
            test "$(COLUMNS=$((width + 1)) "$define" "$upper")" = "$dumped"
    done
done

python3 - "$work/dump" >"$work/faults" <<'PY'
import re, sys, unicodedata
def columns(line):
    width = 0
    for c in line:
        if unicodedata.combining(c) or unicodedata.category(c) in ("Mn", "Me", "Cf"):
            continue
        width += 2 if unicodedata.east_asian_width(c) in ("W", "F") else 1
    return width
texts = {}
name = None
for line in open(sys.argv[1], encoding="utf-8").read().split("\n"):
    if line.startswith("=== "):
        name = tuple(line[4:].split(" "))
        texts[name] = []
    elif name:
        texts[name].append(line)
opens = re.compile(r"^(\S|   \S| *[0-9]+\. | *synonyms:)")
for (word, width, kind), card in texts.items():
    if kind != "card":
        continue
    where = f"{word} at {width}"
    card = card[:-1] if card and card[-1] == "" else card
    whole = texts[(word, width, "whole")]
    if not card:
        print(f"{where}: no card")
        continue
    if len(card) > 14:
        print(f"{where}: {len(card)} lines")
    wide = [line for line in card if columns(line) > int(width)]
    if wide:
        print(f"{where}: a line of {columns(wide[0])} columns: {wide[0]!r}")
    for source in ("(WordNet 3.0)", "(GCIDE)"):
        if source in card:
            card = card[:card.index(source)]
    at, fault = 0, None
    for n, line in enumerate(card):
        cut = n == len(card) - 1 and line.endswith("…")
        while at < len(whole) and not (whole[at] == line or
                                       (cut and whole[at].startswith(line[:-1].rstrip()))):
            at += 1
        if at == len(whole):
            fault = f"a line that is not the entry's: {line!r}"
            break
        at += 1
    else:
        if card and not card[-1].endswith("…") and at < len(whole) and not opens.match(whole[at]):
            fault = f"cut within a paragraph with no mark, before {whole[at]!r}"
    if fault:
        print(f"{where}: {fault}")
PY
# Each WordNet card's senses against WordNet's files, read here on their own: each part the
# card shows is one its lemma has, in the order noun, verb, adjective, adverb, the first it has
# coming first, and its sense 1 opens with the definition of the lemma's first synset in that
# part (its examples, which a card may leave out, aside).
python3 - "$work/dump" "$wordnet" >>"$work/faults" <<'PY'
import re, sys
dump, wordnet = sys.argv[1:3]
parts = [("noun", "noun"), ("verb", "verb"), ("adjective", "adj"), ("adverb", "adv")]
first_synset = {}
for name, file in parts:
    for line in open(f"{wordnet}/index.{file}", encoding="utf-8"):
        if line.startswith(" "):
            continue
        fields = line.split()
        count = int(fields[3])  # the pointer symbols' count, then the symbols
        first_synset[(fields[0], name)] = int(fields[4 + count + 2])
data = {file: open(f"{wordnet}/data.{file}", "rb").read() for _, file in parts}
def definition(key, name):
    file = dict(parts)[name]
    at = first_synset[(key, name)]
    line = data[file][at:data[file].index(b"\n", at)].decode("utf-8")
    gloss = line.split(" | ", 1)[1].rstrip()
    return gloss.split('; "', 1)[0].strip()
cards, name = {}, None
for line in open(dump, encoding="utf-8").read().split("\n"):
    if line.startswith("=== "):
        word, width, kind = line[4:].split(" ")
        name = (word, kind) if width == "199" else None
        if name: cards[name] = []
    elif name:
        cards[name].append(line)
heading = re.compile(r"^(.+) \((noun|verb|adjective|adverb)\)(, the base form of .*)?$")
for (word, kind), card in cards.items():
    if kind != "card" or "(WordNet 3.0)" not in card:
        continue
    shown, i = [], 0
    while i < len(card):
        m = heading.match(card[i])
        i += 1
        if not m:
            continue
        text = []
        if i < len(card) and card[i].startswith("   1. "):
            text.append(card[i][6:])
            i += 1
            while i < len(card) and card[i].startswith("      ") and not card[i].lstrip().startswith("synonyms:"):
                text.append(card[i].strip())
                i += 1
        shown.append((m.group(1).lower().replace(" ", "_"), m.group(2), " ".join(text)))
    if not shown:
        print(f"{word}: a WordNet card with no part")
        continue
    lemma = shown[0][0]
    order = [name for name, _ in parts if (lemma, name) in first_synset]
    if order and shown[0][1] != order[0] and all(key == lemma for key, _, _ in shown):
        print(f"{word}: the card opens with the {shown[0][1]}, WordNet's first part is the {order[0]}")
    for key, name, text in shown:
        if (key, name) not in first_synset:
            print(f"{word}: {key} is no {name} in WordNet")
            continue
        wanted = definition(key, name)
        if not (text.startswith(wanted) or (text.endswith("…") and wanted.startswith(text[:-1].rstrip()))):
            print(f"{word}: its {name} opens {text[:60]!r}, WordNet's first sense {wanted[:60]!r}")
PY
count=$(tr -d '\r' <"$words_file" | grep -c .)
expect "every card of the $count shipped words fits in 15 lines and the width at 20, 40, 79 and 200 columns, and marks a cut ($(head -n 5 "$work/faults" | tr '\n' ';'))" \
    test ! -s "$work/faults"
finish
