#!/usr/bin/env bash
# wotd starts without the C++ runtime: it needs the C library alone, and imports nothing but
# C library functions (no operator new, no exception support). Each one it calls costs a
# look-up the first time, so the list of them is held here too, and nothing is bound at start.
set -u
wotd=$1
failed=0
fail() { echo "FAIL: $*"; failed=1; }

needed=$(readelf -d "$wotd" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
[[ $needed == "libc.so.6 " ]] || fail "wotd needs $needed, not libc.so.6 alone"
imports=$(nm -D --undefined-only "$wotd" | awk '{ print $2 }')
foreign=$(grep -v '@GLIBC_' <<<"$imports" | grep -v '^__gmon_start__$\|^_ITM_\|^__cxa_finalize$')
[[ -z $foreign ]] || fail "imports from outside the C library: $foreign"
cxx=$(grep -E '^_Zn|^_Zd|^__cxa_(allocate|throw|begin_catch)|^_Unwind' <<<"$imports")
[[ -z $cxx ]] || fail "imports of the C++ runtime: $cxx"
count=$(grep -c '@GLIBC_' <<<"$imports")
((count <= 15)) || fail "$count C library functions imported, more than the 15 it calls:"$'\n'"$imports"
flags=$(readelf -d "$wotd" | grep -E '\((FLAGS|FLAGS_1|BIND_NOW)\)')
grep -qE 'BIND_NOW|NOW' <<<"$flags" && fail "every import is bound at start: $flags"
weak=$(nm -D --undefined-only "$wotd" | awk '$1 == "w" && $2 !~ /@GLIBC_/ { print $2 }')
[[ -z $weak ]] || fail "weak references left to the dynamic linker, each a failed look-up: $weak"

[[ $failed == 0 ]] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $failed
