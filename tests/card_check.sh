#!/usr/bin/env bash
# The login card, over every word of the shipped list at four terminal widths: wotd's message,
# then at most 15 lines, none wider than the width wotd-define takes (COLUMNS less one, never
# under 20), but at 20 columns, where a word longer than the room after a sense's indent is not
# broken yet. Needs wordnet-base and dict-gcide; skipped (status 77) without them. Names each
# card that does not fit.
set -u
source "$(dirname "$0")/expect.sh"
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
            width=$((columns - 1 < 20 ? 20 : columns - 1))
            out=$(cd "$work/$word" && COLUMNS=$columns "$define")
            message=$(head -n 2 <<<"$out")
            card=$(tail -n +3 <<<"$out")
            lines=$(wc -l <<<"$card")
            widest=$(LC_ALL=C.UTF-8 wc -L <<<"$card")
            [[ $message == $'\nThe word for the day is '"${word^^}." ]] || echo "$word at $columns: no message first"
            ((lines <= 15)) || echo "$word at $columns: $lines lines"
            # At 20 columns a long word after a card's indent does not fit yet (see HACKING).
            ((widest <= width || columns == 20)) || echo "$word at $columns: a line of $widest columns, over $width"
        done
    done
}
export define work
export -f card_faults
tr -d '\r' <"$words_file" | grep . | xargs -d '\n' -n 50 -P "$(nproc)" bash -c 'card_faults "$@"' _ >"$work/faults"
count=$(tr -d '\r' <"$words_file" | grep -c .)
expect "every card of the $count shipped words fits in 15 lines at 20, 40, 79 and 200 columns, and their width but at 20 ($(head -n 5 "$work/faults" | tr '\n' ';'))" \
    test ! -s "$work/faults"
finish
