#!/usr/bin/env bash
# Runs wotd-balance as a user would: the shipped list is its output for the shipped words,
# what it reports is what wotd-odds counts, -o replaces a file safely (its own input too), and
# every refusal leaves the output as it was.
set -u
source "$(dirname "$0")/../expect.sh"
balance=$(realpath "$1")
odds=$(realpath "$2")
words=$(realpath "$3")
shipped=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export ASAN_OPTIONS=verify_asan_link_order=0


"$balance" "$words" >list.lst 2>report
expect "shipped words: status 0" test $? = 0
expect "the shipped list is wotd-balance's output for the shipped words (run: wotd-balance -o unusual.lst words.txt)" \
    cmp -s list.lst "$shipped"

# The report's figures after are wotd-odds' least and most.
"$odds" --tsv list.lst >odds.tsv
least=$(awk -F'\t' 'NR > 1 && $1 !~ /\+/ { if (min == "" || $3 < min) min = $3 } END { print min }' odds.tsv)
most=$(awk -F'\t' 'NR > 1 && $1 !~ /\+/ { if ($3 > max) max = $3 } END { print max }' odds.tsv)
expect "report" grep -qx "wotd-balance: 2012 words, 65535 bytes; seconds a word: [0-9]* to [0-9]* before, $least to $most after" report
expect "band of the shipped list" test "$least" -ge 31 -a "$most" -le 35
# The sizes a list of the shipped words may have: from their bytes, each with CR LF, to 65,535.
sizes=$((65535 - $(wc -c <"$words") - $(wc -l <"$words") + 1))
commas() { sed ':a; s/\B[0-9]\{3\}\>/,&/; ta' <<<"$1"; }
expect "report: the $sizes list sizes, and why the search for a narrower band took one" \
    grep -qx "wotd-balance: searched lists of 65,535 bytes only, not the other $(commas $((sizes - 1))) sizes, for a narrower band: the other sizes are searched for lists of fewer than 200 words" report
# For a few words, every size is searched, and the band is the narrowest any list of them
# has: for five, one second, since 65,536 seconds do not split five ways. It says so.
printf '%s\n' quincunx susurrus gallimaufry kerfuffle borborygmus >few.txt
"$balance" few.txt >few.lst 2>report
expect "a few words: the band is the narrowest, said" \
    grep -qx 'wotd-balance: no list of these words gives a narrower band' report
expect "a few words: not said to be searched in part" test "$(grep -c 'searched' report)" = 0
# A word of 38 bytes: the search says why it tried no other size.
printf '%s\n' quincunx susurrus "$(printf 'x%.0s' {1..38})" >long.txt
"$balance" long.txt >long.lst 2>report
expect "a word of 38 bytes: why no other size is searched" \
    grep -qx "wotd-balance: searched lists of 65,535 bytes only, not the other 65,475 sizes, for a narrower band: a word of 38 bytes leaves the band to the words' order" report

# -o over its own input; again over the result gives the same list.
printf 'kerfuffle\r\n\r\nsusurrus\r\ngallimaufry\r\n\r\n' >mine.txt
"$balance" -o mine.txt mine.txt 2>report
expect "-o over its input: status 0" test $? = 0
expect "blank lines skipped, and said" grep -qx 'wotd-balance: skipped 2 blank lines' report
expect "-o over its input: the words, padded" test "$(tr -d '\r' <mine.txt | sort | tr '\n' ' ')" = "gallimaufry kerfuffle susurrus "
cp mine.txt first.lst
"$balance" -o mine.txt mine.txt 2>/dev/null
expect "balancing a balanced list changes nothing" cmp -s mine.txt first.lst
expect "no temporary file left" test "$(ls | grep -c mine.txt)" = 1

# An input in which wotd shows empty words: the seconds it does so, as wotd-odds counts them
# (the rows that are pieces or empty, and those with no word), are said.
printf 'abcdefgh\n%s\ncd\n' "$(printf 'x%.0s' {1..38})" >empties.txt
"$balance" -n empties.txt 2>report
lost=$("$odds" --tsv empties.txt | awk -F'\t' 'NR > 1 && $1 !~ /\+/ && $1 != "-" && $2 != "" { whole += $3 } END { print 65536 - whole }')
expect "empty words before: said, with their seconds ($lost)" \
    grep -qx "wotd-balance: before, wotd showed no whole word of \"empties.txt\" in $lost seconds" report
expect "empty words before: none after" test "$("$balance" -n "$shipped" 2>&1 | grep -c 'no whole word')" = 0

# Refusals: status 1, a line for each fault, OUTPUT untouched.
printf 'keep me\n' >out.lst
refuse() {  # refuse NAME INPUT MESSAGE [OPTION]
    printf '%b' "$2" >bad.txt
    "$balance" ${4-} -o out.lst bad.txt >stdout 2>err
    expect "$1: status 1" test $? = 1
    expect "$1: message" test "$(cat err)" = "wotd-balance: \"bad.txt\": $3"
    expect "$1: OUTPUT untouched" test "$(cat out.lst)" = 'keep me' -a ! -s stdout
}
refuse "long line" "ok\n$(printf 'x%.0s' {1..39})\n" "line 2 is over 38 bytes, and wotd would show it in pieces"
refuse "Ctrl-Z" 'ok\nab\032cd\n' "line 2 holds a Ctrl-Z, which would end wotd's text there"
refuse "zero byte" 'ok\nab\0cd\n' "line 2 holds a zero byte, which would end its word there"
refuse "trailing space" 'ok\nword \n' "line 2 ends in a space or a tab, which wotd would show"
refuse "trailing tab" 'ok\r\nword\t\r\n' "line 2 ends in a space or a tab, which wotd would show"
refuse "duplicate" 'susurrus\nkerfuffle\nsusurrus\n' "SUSURRUS is there twice, on lines 1 and 3"
refuse "empty" '\n\n' "holds no words"
refuse "a word that would clear the screen, twice: shown, not sent" 'a\033[2Jb\nA\033[2JB\n' \
    'A\x1B[2JB is there twice, on lines 1 and 2'
refuse "every fault in one run, a line each" 'ok\nbad \nab\032cd\nok\n' \
    "line 2 ends in a space or a tab, which wotd would show
wotd-balance: \"bad.txt\": line 3 holds a Ctrl-Z, which would end wotd's text there
wotd-balance: \"bad.txt\": OK is there twice, on lines 1 and 4"
# Two words of 38 bytes in 80 bytes, whose every position some second draws: the second
# word shows empty, whichever it is.
refuse "no padding, two 38-byte words" "$(printf 'a%.0s' {1..38})\n$(printf 'b%.0s' {1..38})\n" \
    "found no order of these words that keeps every 38-byte one from showing empty in some second" \
    --no-padding
expect "no temporary file left after refusals" test "$(ls | grep -c out.lst)" = 1

"$balance" missing.txt >stdout 2>err
expect "missing input: status 1" test $? = 1
expect "missing input: message" test "$(cat err)" = 'wotd-balance: cannot read "missing.txt": No such file or directory'
printf 'kerfuffle\nsusurrus\n' >same.txt
"$balance" same.txt >>same.txt 2>err
expect "standard output is the input: refused" test $? = 1 -a "$(cat err)" = 'wotd-balance: input file is output file; use -o'
expect "standard output is the input: untouched" test "$(cat same.txt)" = $'kerfuffle\nsusurrus'

# A UTF-8 byte-order mark at the start, as Notepad writes one, is no part of the first word.
printf '\xef\xbb\xbfkerfuffle\r\nsusurrus\r\n' >bom.txt
"$balance" bom.txt >bom.lst 2>report
expect "byte-order mark: status 0" test $? = 0
expect "byte-order mark: dropped" test "$(tr -d '\r' <bom.lst | sort | tr '\n' ' ')" = "kerfuffle susurrus "
expect "byte-order mark: said" grep -qx 'wotd-balance: dropped the UTF-8 byte-order mark at the start of "bom.txt"' report
printf 'ke\xef\xbb\xbfrfuffle\r\n' >inside.txt
"$balance" inside.txt >inside.lst 2>report
expect "a byte-order mark past the start is a part of the word" grep -q $'ke\xef\xbb\xbfrfuffle' inside.lst

# Kept as it stands where no order in CR LF lines spreads its two words as evenly.
printf 'lpywnejecmwrus\nvpf' >as-is.txt
"$balance" --no-padding as-is.txt >as-is.lst 2>report
expect "more even as it stands: kept byte for byte" cmp -s as-is.txt as-is.lst
expect "more even as it stands: said" grep -qx 'wotd-balance: kept "as-is.txt" as it stands: no other layout found spreads its words as evenly' report

# 2,978 words of 20 letters fill 65,516 bytes, and no layout shows them all: the best found is
# written, with the count of those left out that wotd-odds gives for it.
awk 'BEGIN { srand(5); while (n < 2978) { w = ""; for (i = 0; i < 20; i++) w = w sprintf("%c", 97 + int(rand() * 26)); if (!(w in seen)) { seen[w]; n++; print w } } }' >twenty.txt
"$balance" twenty.txt >twenty.lst 2>report
expect "words that fit: laid out" test $? = 0 -a "$(tr -d '\r' <twenty.lst | sort | cmp -s - <(sort twenty.txt) && echo same)" = same
never=$("$odds" twenty.lst | sed -n 's/^2978 lines, \([0-9]*\) of which never come up\.$/\1/p')
expect "words that fit: the count left out said ($never)" grep -qx "wotd-balance: $never of the words never come up: no layout found shows them all" report

"$balance" --no-padding "$words" >plain.lst 2>/dev/null
expect "--no-padding: a CR only before each LF" test "$(tr -cd '\r' <plain.lst | wc -c)" = 2012

finish
