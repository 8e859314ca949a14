#!/usr/bin/env bash
# wotd-odds' output, byte for byte, against texts written by hand for small lists chosen to
# show ties, a tab and a backslash in a word, UTF-8 letters, the reasons a line never comes up,
# pieces of a long line, the seconds with no word, and each piece of advice. The figures in
# them were worked out apart from wotd-odds, by a model of wotd run over all 65,536 seconds.
# Also: the picture is well-formed SVG that renders, and the README's pictures are current.
set -u
source "$(dirname "$0")/../expect.sh"
odds=$(realpath "$1")
source_dir=$(realpath "$2")
balance=$(realpath "$3")
golden=$source_dir/tests/odds/odds_golden
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$golden" || exit 1
export ASAN_OPTIONS=verify_asan_link_order=0

same() {  # same NAME EXPECTED-FILE GOT-FILE
    if cmp -s "$2" "$3"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $1"
        diff "$2" "$3" | head -20
    fi
}

for expected in *.txt; do
    name=${expected%.txt}
    "$odds" "$name.lst" >"$work/out" 2>"$work/err"
    expect "$name: status 0, nothing on standard error" test $? = 0 -a ! -s "$work/err"
    same "$name: table" "$expected" "$work/out"
done
# The advice's command, run as printed on a copy of the list: it works where the advice says
# to run it, and is refused where the advice says to mend something first.
for expected in *.txt; do
    name=${expected%.txt}
    command=$(sed -n 's/^  \(wotd-balance -o .*\)$/\1/p' "$expected")
    [[ -n $command ]] || continue
    mkdir -p "$work/run" && cp "$name.lst" "$work/run/"
    (cd "$work/run" && PATH=$(dirname "$balance"):$PATH eval "$command" 2>/dev/null)
    status=$?
    if grep -q '^Once those are mended' "$expected"; then
        expect "$name: the advised command is refused until the list is mended" test "$status" = 1
    else
        expect "$name: the advised command, as printed, balances the list" test "$status" = 0
    fi
done
for expected in *.tsv; do
    name=${expected%.tsv}
    "$odds" --tsv "$name.lst" >"$work/out"
    same "$name: tsv" "$expected" "$work/out"
done

# A list of 2,010 lines past position 32,767, where positions are drawn sparsely: the four
# lines whose line before it no second lands on.
for ((i = 0; i < 2009; i++)); do printf 'f%029d\r\n' "$i"; done >"$work/sparse.lst"
printf 'last\r\n' >>"$work/sparse.lst"
"$odds" "$work/sparse.lst" | grep -E '^(  line |[0-9]+ lines,)' >"$work/out"
cat >"$work/expected" <<'END'
2010 lines, 4 of which never come up.
  line 1955 (F00000000000000000000000001954): no second lands on the line before it
  line 1991 (F00000000000000000000000001990): no second lands on the line before it
  line 1993 (F00000000000000000000000001992): no second lands on the line before it
  line 1995 (F00000000000000000000000001994): no second lands on the line before it
END
same "sparse positions: the lines no second reaches" "$work/expected" "$work/out"

# The picture: well-formed, rendered, and it carries the fair share.
"$odds" --svg "$work/odds.svg" ties.lst >/dev/null
expect "--svg: status 0" test $? = 0
expect "--svg: well-formed XML" xmllint --noout "$work/odds.svg"
expect "--svg: renders" rsvg-convert -o "$work/odds.png" "$work/odds.svg"
expect "--svg: a PNG came out" test -s "$work/odds.png"
expect "--svg: the fair share is marked" grep -q 'fair share 10922.7</text>' "$work/odds.svg"
expect "--svg: one bar for each band" test "$(grep -c '<rect x=' "$work/odds.svg")" = 12
# What the picture is for: the words that never come up, marked and named; a word that is
# both the most and the least named once; the axes on round numbers, none past the cycle.
printf 'ox\r\nwaltzing\r\n' >"$work/never.lst"
"$odds" --svg "$work/never.svg" "$work/never.lst" >/dev/null
expect "--svg: the line that never comes up, named" grep -q '>never comes up: WALTZING (line 2)</text>' "$work/never.svg"
expect "--svg: the line that never comes up, marked" test "$(grep -c 'fill="#c0392b"/>' "$work/never.svg")" = 1
expect "--svg: a word both most and least, named once" test "$(grep -c '>least: ' "$work/never.svg")" = 0
printf 'one\r\n' >"$work/one.lst"
"$odds" --svg "$work/one.svg" "$work/one.lst" >/dev/null
expect "--svg of one word: one row" grep -q '(1 row)</text>' "$work/one.svg"
# axis_numbers SVG Y: the numbers written at that height, in order.
axis_numbers() { grep -o "y=\"$2\"[^>]*>[0-9]*</text>" "$1" | sed 's/.*>\([0-9]*\)<.*/\1/'; }
expect "--svg of one word: no axis past the cycle's 65,536 seconds" \
    test "$( (axis_numbers "$work/one.svg" '[0-9.]*'; echo 0) | sort -n | tail -n 1)" -le 65536
for picture in one never odds; do
    steps=$(axis_numbers "$work/$picture.svg" 566.0 | awk 'NR > 1 { print $1 - last } { last = $1 }' | sort -u)
    expect "--svg of $picture: the histogram's seconds on round numbers ($(echo $steps))" \
        grep -qxE '(1|2|5)0*' <<<"$steps"
done
# A list named with XML's own characters: the picture's title carries the name, escaped.
cp ties.lst "$work/Tom & Jerry's <list>.lst"
"$odds" --svg "$work/named.svg" "$work/Tom & Jerry's <list>.lst" >/dev/null
expect "--svg: a name with & and <: well-formed XML" xmllint --noout "$work/named.svg"
expect "--svg: a name with & and <: escaped in the title" \
    grep -q "Tom &amp; Jerry's &lt;list&gt;.lst" "$work/named.svg"
# No label over another, none off the picture: each text's box, at the widest a sans-serif's
# glyphs take (0.62 of the font size), against every other's; on lists that crowd the picture.
label_boxes_apart() {
    python3 - "$1" <<'PY'
import sys, unicodedata
import xml.etree.ElementTree as ET
boxes = []
for t in ET.parse(sys.argv[1]).getroot().iter('{http://www.w3.org/2000/svg}text'):
    size = float(t.get('font-size'))
    columns = sum(0 if unicodedata.combining(c) else 2 if unicodedata.east_asian_width(c) in 'WF' else 1
                  for c in t.text)
    w, x, y = 0.62 * size * columns, float(t.get('x')), float(t.get('y'))
    x0 = {'start': x, 'middle': x - w / 2, 'end': x - w}[t.get('text-anchor')]
    boxes.append((x0, y - 0.8 * size, x0 + w, y + 0.25 * size, t.text))
bad = [(a[4], b[4]) for i, a in enumerate(boxes) for b in boxes[i + 1:]
       if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]]
bad += [(a[4], 'the edge') for a in boxes if a[0] < 0 or a[2] > 800 or a[1] < 0 or a[3] > 640]
print(bad[:3])
sys.exit(1 if bad else 0)
PY
}
# The least frequent word last, a few seconds: its name, under its point, would lie over the
# "line 20" below the axis.
{ for i in $(seq 1 18); do printf 'word%016d\r\n' "$i"; done; printf 'q\r\nlastword%012d\r\n' 20; } \
    >"$work/crowded.lst"
seq -f 'verylongwordnumber%06g' 3000 >"$work/long.lst"
for list in ties.lst pieces.lst advice.lst "$work/never.lst" "$work/crowded.lst" "$work/long.lst" "$source_dir/words.txt" \
    "$source_dir/unusual.lst"; do
    "$odds" --svg "$work/crowded.svg" "$list" >/dev/null 2>&1
    expect "--svg of ${list##*/}: well-formed XML" xmllint --noout "$work/crowded.svg"
    expect "--svg of ${list##*/}: no label over another ($(label_boxes_apart "$work/crowded.svg"))" \
        label_boxes_apart "$work/crowded.svg"
done
# The shipped list's seconds (31 to 35) on a scale to 80, for its picture to compare with
# another's: an axis tick at 80, which without --scale (twice the fair share, 66) has none.
"$odds" --scale=80 --svg "$work/scaled.svg" "$source_dir/unusual.lst" >/dev/null
"$odds" --svg "$work/unscaled.svg" "$source_dir/unusual.lst" >/dev/null
for picture in never one scaled unscaled; do
    expect "--svg: $picture.svg well-formed XML" xmllint --noout "$work/$picture.svg"
done
# The seconds axis's numbers stand at x = 73, left of it.
expect "--scale=80: the seconds axis runs to 80" test "$(grep -c 'x="73.0"[^>]*>80</text>' "$work/scaled.svg")" = 1 -a \
    "$(grep -c 'x="73.0"[^>]*>80</text>' "$work/unscaled.svg")" = 0
"$odds" --scale=0 --svg "$work/scaled.svg" ties.lst >/dev/null 2>&1
expect "--scale=0: a usage error" test $? = 2
"$odds" --svg "$work/nowhere/odds.svg" ties.lst >"$work/out" 2>"$work/err"
expect "--svg into a missing directory: status 1, no table" test $? = 1 -a ! -s "$work/out"
expect "--svg into a missing directory: message" \
    test "$(cat "$work/err")" = "wotd-odds: cannot write \"$work/nowhere/odds.svg\": cannot create a temporary file in \"$work/nowhere\": No such file or directory"

# The README's pictures: the shipped words in sorted order, and the list made of them.
cd "$source_dir" || exit 1
"$odds" --scale=80 --svg "$work/words.svg" words.txt >/dev/null
same "docs/odds-words.svg is current (run: wotd-odds --scale=80 --svg docs/odds-words.svg words.txt)" \
    docs/odds-words.svg "$work/words.svg"
"$odds" --scale=80 --svg "$work/unusual.svg" unusual.lst >/dev/null
same "docs/odds-unusual.svg is current (run: wotd-odds --scale=80 --svg docs/odds-unusual.svg unusual.lst)" \
    docs/odds-unusual.svg "$work/unusual.svg"

finish
