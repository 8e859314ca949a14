#!/usr/bin/env bash
# wotd-odds' output, byte for byte, against texts written by hand for small lists chosen to
# show ties, a tab and a backslash in a word, UTF-8 letters, the reasons a line never comes up,
# pieces of a long line, the seconds with no word, and each piece of advice. The figures in
# them were worked out apart from wotd-odds, by a model of wotd run over all 65,536 seconds.
# Also: the picture is well-formed SVG that renders, and the README's pictures are current.
set -u
source "$(dirname "$0")/expect.sh"
odds=$(realpath "$1")
source_dir=$(realpath "$2")
balance=$(realpath "$3")
golden=$source_dir/tests/odds_golden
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
        expect "$name: the advised command, as printed, rewrites the list" test "$status" = 0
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
"$odds" --svg "$work/nowhere/odds.svg" ties.lst >"$work/out" 2>"$work/err"
expect "--svg into a missing directory: status 1, no table" test $? = 1 -a ! -s "$work/out"
expect "--svg into a missing directory: message" \
    test "$(cat "$work/err")" = "wotd-odds: cannot write \"$work/nowhere/odds.svg\": cannot create a temporary file in \"$work/nowhere\": No such file or directory"

# The README's pictures: the shipped words in sorted order, and the list made of them.
cd "$source_dir" || exit 1
"$odds" --svg "$work/words.svg" words.txt >/dev/null
same "docs/odds-words.svg is current (run: wotd-odds --svg docs/odds-words.svg words.txt)" \
    docs/odds-words.svg "$work/words.svg"
"$odds" --svg "$work/unusual.svg" unusual.lst >/dev/null
same "docs/odds-unusual.svg is current (run: wotd-odds --svg docs/odds-unusual.svg unusual.lst)" \
    docs/odds-unusual.svg "$work/unusual.svg"

finish
