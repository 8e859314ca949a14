#!/usr/bin/env bash
# Runs wotd-odds beside wotd: at chosen seconds, the word wotd shows must be one that
# wotd-odds counts; the counts cover the whole cycle; options and errors behave.
set -u
source "$(dirname "$0")/../expect.sh"
wotd=$(realpath "$1")
odds=$(realpath "$2")
list=$(realpath "$3")
build_kind=$4  # "sanitized" builds need far more address space than a memory limit allows
source "$(dirname "$0")/../frozen_clock.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$list" unusual.lst
export ASAN_OPTIONS=verify_asan_link_order=0 TZ=UTC


"$odds" --tsv >table.tsv
expect "tsv exits 0" test $? = 0
expect "tsv header" test "$(head -n 1 table.tsv)" = $'line\tword\tseconds\tpercent'
expect "counts add up to 65536" test "$(awk -F'\t' 'NR > 1 { s += $3 } END { print s }' table.tsv)" = 65536

for second in "2026-01-27 00:00:00" "2026-01-27 00:00:04" "2026-03-01 12:34:56" "2026-12-21 23:59:59"; do
    word=$(frozen "$second" timeout 10 "$wotd" | sed -n 's/^The word for the day is \(.*\)\.$/\1/p')
    seconds=$(awk -F'\t' -v w="$word" '$2 == w { s += $3 } END { print s + 0 }' table.tsv)
    expect "wotd's word at $second ($word) is counted" test "$seconds" -gt 0
done

"$odds" >table.txt
expect "text table exits 0" test $? = 0
expect "text summary" grep -q '^2012 lines, 0 of which never come up\.$' table.txt
expect "no advice on a balanced list" test "$(grep -c 'wotd-balance' table.txt)" = 0
expect "the shipped list's fair share" grep -qx 'Fair share: 32.6 seconds a word (65,536 over the 2012 words that come up).' table.txt

# A byte that is not UTF-8 is escaped in the table, whose rows all take as many columns as
# its header; the TSV keeps the word's own bytes.
printf 'caf\xc3\xa9\r\na\xb6b\r\nzz\r\n' >bytes.lst
"$odds" bytes.lst >out
expect "a byte that is not UTF-8, escaped in the table" grep -q '^   2  A\\xB6B  ' out
expect "no raw byte 0xB6 in the table" test "$(LC_ALL=C grep -c $'\xb6' out)" = 0
widths=$(head -n 4 out | while IFS= read -r row; do printf '%s' "$row" | LC_ALL=C.UTF-8 wc -m; done)
expect "the table's columns line up on UTF-8 and escaped words: $(echo $widths)" \
    test "$(sort -u <<<"$widths" | wc -l)" = 1
"$odds" --tsv bytes.lst >out
expect "the TSV writes the byte that is not UTF-8 as its escape" test "$(LC_ALL=C grep -c $'\tA\\\\xB6B\t' out)" = 1

# Words of any bytes: control bytes, and sequences shaped like UTF-8 that are no character
# (surrogates, noncharacters, past U+10FFFF, overlong, cut short). The table shows each byte as
# an escape and sends none of them raw; every picture is well-formed XML, its name not UTF-8
# either.
while IFS='|' read -r what bytes shown; do
    printf -v word "$bytes"
    name=$(printf 'list-\xff-%s.lst' "${what// /-}")
    printf 'x%sx\r\nzz\r\n' "$word" >"$name"
    "$odds" "$name" >out
    expect "$what: escaped in the table" grep -qF "  X$shown" out
    expect "$what: no raw byte in the table" test "$(LC_ALL=C grep -cF "$word" out)" = 0
    "$odds" --tsv "$name" >out
    expect "$what: no raw control byte in the TSV" test "$(LC_ALL=C grep -c '[[:cntrl:]]' <(tr -d '\t\n' <out))" = 0
    "$odds" --svg=bytes.svg "$name" >/dev/null
    expect "$what: the picture well-formed" xmllint --noout bytes.svg
    expect "$what: shown so in the picture" grep -qF "X$shown" bytes.svg
done <<'TABLE'
C0 control \x01|\x01|\x01X
escape|\x1b[2J|\x1B[2JX
bell and delete|\a\x7f|\x07\x7FX
C1 control|\xc2\x9b|\xC2\x9BX
surrogate|\xed\xa0\x80|\xED\xA0\x80X
noncharacter U+FFFE|\xef\xbf\xbe|\xEF\xBF\xBEX
past U+10FFFF|\xf4\x90\x80\x80|\xF4\x90\x80\x80X
overlong slash|\xc0\xaf|\xC0\xAFX
lead byte cut short|\xe6\xbc|\xE6\xBCX
TABLE
# Every control character a word can hold, each in a word of its own: every C0 byte but those
# that end a line or the text (LF, CR, Ctrl-Z, NUL) and the tab the TSV writes as \t, DEL, and
# every C1 character. None reaches the table raw, nor the TSV, which keeps every other
# character the word's own; the picture stays well-formed.
python3 - >controls.lst <<'PY'
import sys
codes = [b for b in list(range(1, 32)) + [127] if b not in (9, 10, 13, 26)] + list(range(0x80, 0xA0))
sys.stdout.buffer.write(b"".join(b"x" + chr(c).encode() + b"x\r\n" for c in codes))
PY
"$odds" controls.lst >table.out
"$odds" --tsv controls.lst >tsv.out
"$odds" --svg=controls.svg controls.lst >/dev/null
expect "every control character escaped in the table" \
    test "$(LC_ALL=C grep -c $'[\x01-\x08\x0b-\x1f\x7f]\|\xc2[\x80-\x9f]' table.out)" = 0
expect "every control character escaped in the TSV, C1 too" \
    test "$(LC_ALL=C grep -c $'[\x01-\x08\x0b-\x1f\x7f]\\|\xc2[\x80-\x9f]' tsv.out)" = 0
expect "every control character written as its escape in the table" \
    test "$(grep -cE '^ +[0-9]+  X(\\x[0-9A-F]{2})+X ' table.out)" = 60
expect "every control character: the picture well-formed" xmllint --noout controls.svg
# 32,768 lines in a picture 800 pixels wide: the line through the rows' seconds takes at most
# four points a pixel's column (in and out of it, and its least and most), not one a row.
yes a | head -n 32768 >many.lst
"$odds" --svg=many.svg many.lst >/dev/null
points=$(grep -o '<polyline points="[^"]*"' many.svg | tr ' ' '\n' | grep -c ',')
expect "a picture of 32,768 lines: at most 4 points a column ($points)" test "$points" -le 3200
expect "a picture of 32,768 lines: well-formed, and under 100 KB" \
    test "$(xmllint --noout many.svg && wc -c <many.svg)" -lt 100000
printf 'caf\xc3\xa9\r\n\xe6\xbc\xa2\xe5\xad\x97\r\n' >letters.lst
"$odds" letters.lst >out
expect "real characters as they are" grep -q $'CAF\xc3\xa9 .*\n*' out
expect "real characters, not escaped" test "$(grep -c 'x[0-9A-F][0-9A-F]' out)" = 0
# A name that would retitle the terminal, in an error: shown, not sent.
"$odds" $'\e]0;x\a.lst' >out 2>err
expect "control bytes in a file's name: escaped in the message" test "$(cat err)" = \
    'wotd-odds: cannot read word list "\x1B]0;x\x07.lst": No such file or directory'
"$(dirname "$odds")/wotd-balance" -o $'a\x1b[2J/b' letters.lst 2>err
expect "control bytes in an output's name: escaped in the message" test "$(cat err)" = \
    'wotd-balance: cannot write "a\x1B[2J/b": cannot create a temporary file in "a\x1B[2J": No such file or directory'

# A list longer than wotd can reach: the advice says what to cut, and once it is cut,
# wotd-balance takes the rest. Its words are counted as wotd-balance writes them where they
# fit no other way, each then LF.
seq -f 'w%06g' 9000 | sed 's/$/\r/' >long.lst
"$odds" long.lst >out
expect "a list too long: what to cut ($(tail -n 3 out | head -c 300))" test "$(tail -n 3 out)" = \
    "The list's words need 72,000 bytes even with LF line ends, each word then
LF: 6,465 more than the 65,535 that can lead to a word. Cut at
least 6,465 bytes (about 809 of its lines, at 8 bytes a line) before balancing."
head -n $((9000 - 809)) long.lst >cut.lst
expect "cut as advised, wotd-balance takes the rest" "$(dirname "$odds")/wotd-balance" -n -o x.lst cut.lst 2>/dev/null

# A list of LF lines too long as it stands: what to cut by its own bytes, which are what
# its words need. Cut as advised, the rest is taken, and the command then printed works as
# printed.
balance=$(dirname "$odds")/wotd-balance
# The advice's commands run in a directory of their own, where the unusual.lst they write
# stands for no other test's.
mkdir advised && cd advised || exit 1
seq -f 'word%06g' 9000 >lf.lst
"$odds" lf.lst >out
expect "LF lines: what to cut ($(tail -n 2 out | head -c 300))" test "$(tail -n 2 out)" = \
    "The list is 99,000 bytes, 33,465 more than the 65,535 that can lead to a word. Cut at
least 33,465 bytes (about 3,043 of its lines, at 11 bytes a line) before balancing."
head -n $((9000 - 3043)) lf.lst >lf-cut.lst
"$odds" lf-cut.lst >out
command=$(sed -n 's/^  \(wotd-balance -o .*\)$/\1/p' out)
expect "cut as advised: a command to run" test -n "$command"
expect "cut as advised: the command works as printed" \
    bash -c "PATH=$(dirname "$balance"):\$PATH; $command" 2>/dev/null
# A name the shell would split or unquote: the command quotes it, and works as printed.
printf 'ox\r\nwaltzing\r\nkerfuffle\r\n' >"it's my \$list.lst"
"$odds" "it's my \$list.lst" >out
command=$(sed -n 's/^  \(wotd-balance -o .*\)$/\1/p' out)
expect "a name with a quote, a blank and a dollar: quoted in the command ($command)" \
    test "$command" = "wotd-balance -o unusual.lst 'it'\\''s my \$list.lst'"
cp "it's my \$list.lst" quoted-before.lst
rm -f unusual.lst
expect "that command, as printed, balances that list" \
    bash -c "PATH=$(dirname "$balance"):\$PATH; $command" 2>/dev/null
expect "that command wrote unusual.lst, and left the list and every other file as it was" \
    test -s unusual.lst -a ! -e "it" -a "$(cmp -s "it's my \$list.lst" quoted-before.lst && echo same)" = same
# The advice works wherever it starts. A list with no padding is a word file, which the
# advice balances into unusual.lst beside it, never over it; a list balanced already (padded)
# is rewritten in place; from standard input, the command reads its own; a name that starts
# with a dash is no option, and one with control bytes is written so that the terminal obeys
# none of them and bash still reads the name.
mkdir -p advice && printf 'ox\r\nyak\r\nelk\r\nkerfuffle\r\nzymurgy\r\n' >advice/words.txt
advised() { sed -n 's/^  \(wotd-balance -o .*\)$/\1/p' out; }
"$odds" advice/words.txt >out
expect "a word file: balanced into unusual.lst beside it ($(advised))" \
    test "$(advised)" = "wotd-balance -o advice/unusual.lst advice/words.txt"
(cd advice && "$balance" -o unusual.lst words.txt 2>/dev/null) && printf 'gnu\r\n' >>advice/unusual.lst
"$odds" advice/unusual.lst >out
expect "a balanced list, a word added at its end: rewritten in place ($(advised))" \
    test "$(advised)" = "wotd-balance -o advice/unusual.lst advice/unusual.lst"
"$odds" - <advice/words.txt >out
expect "standard input: read from standard input again" \
    test "$(advised)" = "wotd-balance -o unusual.lst -" -a "$(grep -c 'pipe the same list into' out)" = 1
cp advice/words.txt ./-x.lst
"$odds" -- -x.lst >out
expect "a name that starts with a dash: no option ($(advised))" \
    test "$(advised)" = "wotd-balance -o unusual.lst ./-x.lst"
rm -f unusual.lst
expect "that command works as printed" bash -c "PATH=$(dirname "$balance"):\$PATH; $(advised)" 2>/dev/null
bell=$'bell\a\e[31m\'.lst'
cp advice/words.txt "$bell"
"$odds" "$bell" >out
expect "a name with a bell, an escape and a quote: shown escaped ($(advised))" \
    test "$(advised)" = "wotd-balance -o unusual.lst \$'bell\\x07\\x1B[31m\\'.lst'" -a \
    "$(LC_ALL=C grep -c $'[\x01-\x08\x0b-\x1f\x7f]' out)" = 0
rm -f unusual.lst
expect "that command works as printed, in bash" bash -c "PATH=$(dirname "$balance"):\$PATH; $(advised)" 2>/dev/null
expect "and balanced that list" test -s unusual.lst
cd "$work" || exit 1

# Short enough in bytes as it stands, too long once each line ends in CR LF: a command, for
# wotd-balance writes such words in LF lines, and it works as printed.
mkdir short-lf && seq -f 'w%05g' 9000 >short-lf/short-lf.lst
(cd short-lf && "$odds" short-lf.lst >out)
command=$(sed -n 's/^  \(wotd-balance -o .*\)$/\1/p' short-lf/out)
expect "63,000 bytes of LF lines: a command ($command)" \
    test "$command" = "wotd-balance -o unusual.lst short-lf.lst"
expect "63,000 bytes of LF lines: the command works as printed, into LF lines that fit" \
    bash -c "cd short-lf && PATH=$(dirname "$balance"):\$PATH; $command 2>/dev/null && test \$(wc -l <unusual.lst) = 9000 -a \$(wc -c <unusual.lst) -le 65535"
# Longer than twice what can lead to a word, it is not read as words: what to cut by its own
# bytes and lines.
seq -f 'w%05g' 30000 >huge.lst
"$odds" huge.lst >out
expect "210,000 bytes: what to cut, by its bytes ($(tail -n 2 out | head -c 300))" test "$(tail -n 2 out)" = \
    "The list is 210,000 bytes, 144,465 more than the 65,535 that can lead to a word. Cut at
least 144,465 bytes (about 20,638 of its lines, at 7 bytes a line) before balancing."
expect "210,000 bytes: no command" test "$(grep -c '^  wotd-balance' out)" = 0

# What the advice has no words of its own for, it says as wotd-balance does, before the command.
printf 'alpha\r\nbe\0ta\r\ngamma\r\nalpha\r\n' >zero.lst
"$odds" zero.lst >out
expect "a zero byte: wotd-balance's refusal, in the advice" grep -qxF '  line 2 holds a zero byte, which would end its word there' out
expect "a zero byte: the command only once it is mended" grep -q '^Once those are mended, to give every' out

"$odds" missing.lst >out 2>err
expect "missing list exits 1" test $? = 1 -a ! -s out
expect "missing list message" test "$(cat err)" = 'wotd-odds: cannot read word list "missing.lst": No such file or directory'
: >empty.lst
"$odds" empty.lst >out 2>err
expect "empty list exits 1" test $? = 1
expect "empty list message" test "$(cat err)" = 'wotd-odds: word list "empty.lst" holds no words'

"$odds" --help >/dev/full 2>err
expect "--help on a full disk exits 1" test $? = 1
expect "--help on a full disk says so" test "$(cat err)" = 'wotd-odds: cannot write: No space left on device'
if command -v strace >/dev/null; then
    timeout 10 strace -f -o /dev/null -e inject=write:retval=0 "$odds" --version >out 2>err
    expect "a write that takes nothing is an error" test $? = 1
fi
if [[ $build_kind != sanitized ]]; then
    # The least address space in which it starts at all (more where it loads a shared C++
    # library), in steps of a megabyte: too little then to count the list.
    limit=3000000
    until prlimit --as=$limit "$odds" --version >/dev/null 2>&1 || ((limit > 64000000)); do
        limit=$((limit + 1000000))
    done
    prlimit --as=$limit "$odds" unusual.lst >out 2>err
    expect "out of memory exits 1" test $? = 1 -a ! -s out
    expect "out of memory says so" test "$(cat err)" = 'wotd-odds: out of memory'
fi

# Standard input, an empty word and the seconds with no word, in the table and the summary.
printf '\032abcdefghij\nword\nother\n' | "$odds" - >out 2>err
expect "- reads standard input" test $? = 0 -a ! -s err
expect "no-word row" grep -qE '^ +-  \(no word\) +34170 ' out
expect "empty word shown" grep -qE '^ +1  \(empty\) +0 ' out
expect "one line, singular" grep -qx '3 lines, 1 of which never comes up\.' out
printf '\032abcdefghij\nword\nother\n' | "$odds" --tsv - >out
expect "tsv counts with no-word row add up" test "$(awk -F'\t' 'NR > 1 { s += $3 } END { print s }' out)" = 65536

# A list wotd-balance wrote, uneven still for all it could do: no command to write it again,
# which would change nothing, but that no layout was found; a word file of the same words, a
# command.
mkdir rebalanced && cd rebalanced || exit 1
while IFS='|' read -r what words; do
    eval "$words" >words.txt
    "$(dirname "$odds")/wotd-balance" -o unusual.lst words.txt 2>/dev/null
    "$odds" >out
    expect "$what, balanced: no command ($(tail -n 1 out))" test "$(grep -c '^  wotd-balance' out)" = 0 -a \
        "$(tail -n 1 out)" = "wotd-balance finds no layout that spreads these words more evenly."
    "$odds" words.txt >out
    expect "$what, as a word file: the command" grep -qx '  wotd-balance -o unusual.lst words.txt' out
done <<'TABLE'
10,000 words of 5 letters|seq -f 'w%04g' 10000
3,000 words of 20 letters|seq -f 'abcdefghijklmnop%04g' 3000
TABLE
cd "$work" || exit 1
finish
