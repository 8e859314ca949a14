#!/usr/bin/env bash
# Builds and installs the programs into a temporary prefix (a real one, not DESTDIR, so that the
# installed list's place fixed at build time is where the files are), then runs the installed
# wotd: in an empty directory it shows a word of the installed list; its own list always wins.
set -u
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

prefix=$work/prefix
{ cmake -S "$source_dir" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DWOTD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" && cmake --build "$work/build" -j &&
    cmake --install "$work/build"; } >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; echo "FAIL: build and install"; exit 1; }
for file in bin/wotd bin/wotd-odds bin/wotd-balance share/man/man1/wotd.1.gz \
    share/man/man1/wotd-odds.1.gz share/man/man1/wotd-balance.1.gz \
    share/wotd/unusual.lst share/doc/wotd/copyright share/doc/wotd/changelog.gz; do
    [[ -f $prefix/$file ]] || fail "not installed: $file"
done
for page in wotd wotd-odds wotd-balance; do
    warnings=$(zcat "$prefix/share/man/man1/$page.1.gz" | groff -man -ww -z 2>&1)
    [[ -z $warnings ]] || fail "manual page $page.1 warnings: $warnings"
done

mkdir -m 755 "$work/empty" "$work/own"
# run DIR: the installed wotd's output and status in DIR.
run() { (cd "$1" && "$prefix/bin/wotd" 2>&1; echo "status $?"); }
word_of() { printf '%s' "$1" | sed -n 's/^The word for the day is \([A-Z]*\)\.$/\1/p'; }

out=$(run "$work/empty")
word=$(word_of "$out")
[[ $out == $'\nThe word for the day is '"$word"$'.\nstatus 0' && -n $word ]] ||
    fail "no list here: unexpected output: $out"
tr -d '\r' <"$prefix/share/wotd/unusual.lst" | grep -qx "${word,,}" ||
    fail "no list here: $word is not in the installed list"

printf 'ownword\r\n' >"$work/own/unusual.lst"
out=$(run "$work/own")
[[ $out == $'\nThe word for the day is OWNWORD.\nstatus 0' ]] || fail "own list: $out"

chmod 000 "$work/own/unusual.lst"
if [[ $(id -u) == 0 ]]; then
    out=$(cd "$work/own" && setpriv --reuid=65534 --regid=65534 --clear-groups "$prefix/bin/wotd" 2>&1; echo "status $?")
else
    out=$(run "$work/own")
fi
[[ $out == $'wotd: cannot read word list "unusual.lst": Permission denied\nstatus 1' ]] ||
    fail "unreadable own list is reported, not passed over: $out"

rm "$prefix/share/wotd/unusual.lst"
out=$(run "$work/empty")
[[ $out == $'wotd: cannot read word list "unusual.lst": No such file or directory\nstatus 1' ]] ||
    fail "neither list: $out"

"$prefix/bin/wotd-odds" "$source_dir/unusual.lst" >/dev/null || fail "installed wotd-odds"

[[ $failed == 0 ]] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $failed
