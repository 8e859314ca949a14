#!/usr/bin/env bash
# Checks the shipped word list against Debian's word lists: every entry is in a large English
# dictionary (American or British), and none is an everyday word; and, given wotd-define and
# where WordNet and GCIDE are installed, every entry has a meaning in one of them. Names every
# entry that fails.
set -u
list=$1
define=${2-}
large=(/usr/share/dict/american-english-insane /usr/share/dict/british-english-insane)
small=/usr/share/dict/american-english-small
for dict in "${large[@]}" "$small"; do
    [[ -r $dict ]] || { echo "missing $dict: install wamerican-insane, wbritish-insane and wamerican-small"; exit 1; }
done
[[ -e $list ]] || { echo "FAIL: $list: no such file"; exit 1; }
[[ -f $list && -r $list ]] || { echo "FAIL: $list: not a readable file"; exit 1; }
[[ -s $list ]] || { echo "FAIL: $list: empty"; exit 1; }

entries=$(tr -d '\r' <"$list" | LC_ALL=C sort -u) || { echo "FAIL: cannot read $list"; exit 1; }
unknown=$(LC_ALL=C comm -23 <(echo "$entries") <(cat "${large[@]}" | LC_ALL=C sort -u))
everyday=$(LC_ALL=C comm -12 <(echo "$entries") <(LC_ALL=C sort -u "$small"))

failed=0
[[ -n $unknown ]] && { echo "not in a large dictionary:" $unknown; failed=1; }
[[ -n $everyday ]] && { echo "everyday words:" $everyday; failed=1; }
if [[ -n $define && -f /usr/share/wordnet/index.noun && -f /usr/share/dictd/gcide.index ]]; then
    # shellcheck disable=SC2086
    undefined=$("$define" $entries 2>&1 >/dev/null | sed -n 's/^wotd-define: no meaning for "\(.*\)" in .*/\1/p')
    [[ -n $undefined ]] && { echo "no meaning in WordNet or GCIDE:" $undefined; failed=1; }
    [[ -z $undefined ]] && echo "every entry has a meaning in WordNet or GCIDE"
fi
echo "$(echo "$entries" | wc -l) entries checked"
exit $failed
