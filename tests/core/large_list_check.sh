#!/usr/bin/env bash
# Runs a wotd build (a 32-bit one, say) on a sparse 3 GiB list whose reachable bytes hold one
# word only, so that every second must show it.
set -u
wotd=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
yes $'sameword\r' | head -c 70000 >unusual.lst
truncate -s 3G unusual.lst
out=$("$wotd"; echo "status $?")
if [[ $out == $'\nThe word for the day is SAMEWORD.\nstatus 0' ]]; then
    echo "1 passed, 0 failed"
else
    echo "FAIL: 3 GiB list: $out"
    echo "0 passed, 1 failed"
    exit 1
fi
