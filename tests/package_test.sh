#!/usr/bin/env bash
# Builds the Debian package from a build tree and checks its fields and its contents.
set -u
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

(cd "$build" && cpack -G DEB -B "$work" >/dev/null) || { echo "FAIL: cpack"; exit 1; }
deb=$(ls "$work"/*.deb)
field() { dpkg-deb --field "$deb" "$1"; }

[[ $(field Package) == wotd ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), expected $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Maintainer) == *@* ]] || fail "Maintainer: $(field Maintainer)"
[[ -n $(field Description) ]] || fail "no Description"
[[ $(field Depends) =~ ^libc6\ \(\>=\ [0-9.]+\)$ ]] || fail "Depends: $(field Depends)"

files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
expected=$(printf '%s\n' ./usr/bin/wotd ./usr/bin/wotd-odds ./usr/share/man/man1/wotd-odds.1 \
    ./usr/share/man/man1/wotd.1 ./usr/share/wotd/unusual.lst | sort)
[[ $files == "$expected" ]] || fail "contents:"$'\n'"$files"

[[ $failed == 0 ]] && echo "package test passed"
exit $failed
