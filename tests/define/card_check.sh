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
count=$(tr -d '\r' <"$words_file" | grep -c .)
expect "every card of the $count shipped words fits in 15 lines and the width at 20, 40, 79 and 200 columns, and marks a cut ($(head -n 5 "$work/faults" | tr '\n' ';'))" \
    test ! -s "$work/faults"
finish
