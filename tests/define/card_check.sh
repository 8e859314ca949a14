#!/usr/bin/env bash
# The login card, over every word of the shipped list at four terminal widths: wotd's message,
# then at most 15 lines, none wider than the width wotd-define takes (COLUMNS less one); its
# lines are the whole entry's first lines, and where the card ends within a paragraph of the
# entry, its last line says so with "…". A paragraph of the entry opens at the left margin, at
# three columns ("   1. ", or a GCIDE paragraph), with a number ("  10. ") or with
# "synonyms:"; a line further in continues one. Needs wordnet-base and dict-gcide; skipped
# (status 77) without them. Names each card that does not fit.
set -u
source "$(dirname "$0")/../expect.sh"
define=$1
words_file=$2
[[ -r /usr/share/wordnet/index.noun && -r /usr/share/dictd/gcide.index ]] ||
    { echo "SKIP: needs wordnet-base and dict-gcide"; exit 77; }
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

# card_faults WORD...: for each word, at each width, "WORD at COLUMNS: WHAT" where it does not fit.
card_faults() {
    for word; do
        mkdir -p "$work/$word"
        printf '%s\r\n' "$word" >"$work/$word/unusual.lst"
        for columns in 20 40 79 200; do
            width=$((columns - 1))
            out=$(cd "$work/$word" && COLUMNS=$columns "$define")
            whole=$(COLUMNS=$columns "$define" "${word^^}")  # named as the card names it
            message=$(head -n 2 <<<"$out")
            card=$(tail -n +3 <<<"$out")
            lines=$(wc -l <<<"$card")
            widest=$(LC_ALL=C.UTF-8 wc -L <<<"$card")
            [[ $message == $'\nThe word for the day is '"${word^^}." ]] || echo "$word at $columns: no message first"
            ((lines <= 15)) || echo "$word at $columns: $lines lines"
            ((widest <= width)) || echo "$word at $columns: a line of $widest columns, over $width"
            # The card's text, after the blank line that parts it from the message, and the
            # whole entry's, for the check below.
            tail -n +2 <<<"$card" >"$work/$word/$columns.card"
            printf '%s\n' "$whole" >"$work/$word/$columns.whole"
        done
    done
}
export define work
export -f card_faults
tr -d '\r' <"$words_file" | grep . | xargs -d '\n' -n 50 -P "$(nproc)" bash -c 'card_faults "$@"' _ >"$work/faults"
# The card's lines are lines of the whole entry, in its order, up to the source; where the
# card ends within one of the entry's paragraphs, its last line is the start of the entry's
# line, marked "…".
tr -d '\r' <"$words_file" | grep . | python3 -c '
import re, sys
work = sys.argv[1]
opens = re.compile(r"^(\S|   \S| *[0-9]+\. | *synonyms:)")
for word in sys.stdin.read().split():
    for columns in (20, 40, 79, 200):
        card = open(f"{work}/{word}/{columns}.card", encoding="utf-8").read().splitlines()
        whole = open(f"{work}/{word}/{columns}.whole", encoding="utf-8").read().splitlines()
        if "(WordNet 3.0)" in card: card = card[:card.index("(WordNet 3.0)")]
        elif "(GCIDE)" in card: card = card[:card.index("(GCIDE)")]
        at, fault = 0, None
        for n, line in enumerate(card):
            last = n == len(card) - 1
            cut = last and line.endswith("…")
            while at < len(whole) and not (whole[at] == line or
                                           (cut and whole[at].startswith(line[:-1].rstrip()))):
                at += 1
            if at == len(whole):
                fault = f"a line that is not the entry'"'"'s: {line!r}"
                break
            at += 1
        else:
            if card and not card[-1].endswith("…") and at < len(whole) and not opens.match(whole[at]):
                fault = f"cut within a paragraph with no mark, before {whole[at]!r}"
        if fault: print(f"{word} at {columns}: {fault}")
' "$work" >>"$work/faults"
count=$(tr -d '\r' <"$words_file" | grep -c .)
expect "every card of the $count shipped words fits in 15 lines and the width at 20, 40, 79 and 200 columns, and marks a cut ($(head -n 5 "$work/faults" | tr '\n' ';'))" \
    test ! -s "$work/faults"
finish
