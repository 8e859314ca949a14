#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, runs the installed program in a directory that
# holds a copy of the installed list, and lints the installed manual page.
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

DESTDIR=$work/root cmake --install "$build" --prefix /opt/wotd >/dev/null || fail "cmake --install"
prefix=$work/root/opt/wotd
for file in bin/wotd bin/wotd-odds share/man/man1/wotd.1 share/man/man1/wotd-odds.1 \
    share/wotd/unusual.lst; do
    [[ -f $prefix/$file ]] || fail "not installed: $file"
done

mkdir "$work/run"
cp "$prefix/share/wotd/unusual.lst" "$work/run/"
out=$(cd "$work/run" && "$prefix/bin/wotd"; echo "status $?")
word=$(printf '%s' "$out" | sed -n 's/^The word for the day is \([A-Z]*\)\.$/\1/p')
[[ $out == $'\nThe word for the day is '"$word"$'.\nstatus 0' && -n $word ]] ||
    fail "unexpected output: $out"
tr -d '\r' <"$work/run/unusual.lst" | grep -qx "${word,,}" || fail "$word is not in the list"

for page in wotd wotd-odds; do
    warnings=$(groff -man -ww -z "$prefix/share/man/man1/$page.1" 2>&1)
    [[ -z $warnings ]] || fail "manual page $page.1 warnings: $warnings"
done
"$prefix/bin/wotd-odds" "$work/run/unusual.lst" >/dev/null || fail "installed wotd-odds"

[[ $failed == 0 ]] && echo "install test passed"
exit $failed
