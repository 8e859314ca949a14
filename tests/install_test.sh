#!/usr/bin/env bash
# Builds the programs for one prefix and installs them under another, as
# `cmake --install build --prefix ~/.local` does, then runs the installed programs: in an
# empty directory wotd and wotd-odds read the installed list, found from the programs' own
# place; a list in the current directory always wins; when neither exists, both places are
# named. Then the documented login line, in a shell of each kind.
set -u
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
passed=0 failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }
pass() { passed=$((passed + 1)); }
check() {  # check NAME CONDITION...
    local name=$1
    shift
    if "$@"; then pass; else fail "$name"; fi
}

prefix=$work/prefix
{ cmake -S "$source_dir" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DWOTD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX="$work/configured" && cmake --build "$work/build" -j &&
    cmake --install "$work/build" --prefix "$prefix"; } >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; echo "FAIL: build and install"; exit 1; }
for file in bin/wotd bin/wotd-odds bin/wotd-balance share/man/man1/wotd.1.gz \
    share/man/man1/wotd-odds.1.gz share/man/man1/wotd-balance.1.gz \
    share/wotd/unusual.lst share/doc/wotd/copyright share/doc/wotd/changelog.gz \
    share/bash-completion/completions/wotd-odds share/bash-completion/completions/wotd-balance \
    bin/wotd-define share/man/man1/wotd-define.1.gz share/bash-completion/completions/wotd-define; do
    check "installed: $file" test -f "$prefix/$file"
done
for page in wotd wotd-odds wotd-balance wotd-define; do
    warnings=$(zcat "$prefix/share/man/man1/$page.1.gz" | groff -man -ww -z 2>&1)
    check "manual page $page.1 has no warnings: $warnings" test -z "$warnings"
done

mkdir -m 755 "$work/empty" "$work/own"
# run DIR PROGRAM: the installed program's output and status in DIR.
run() { (cd "$1" && "$prefix/bin/$2" 2>&1; echo "status $?"); }
word_of() { printf '%s' "$1" | sed -n 's/^The word for the day is \([A-Z]*\)\.$/\1/p'; }

out=$(run "$work/empty" wotd)
word=$(word_of "$out")
check "no list here: a sentence ($out)" test "$out" = $'\nThe word for the day is '"$word"$'.\nstatus 0' -a -n "$word"
check "no list here: $word is from the installed list" \
    grep -qx "${word,,}" <(tr -d '\r' <"$prefix/share/wotd/unusual.lst")
out=$(run "$work/empty" wotd-odds)
check "no list here: wotd-odds counts the installed list" grep -qx '2012 lines, 0 of which never come up.' <<<"$out"

printf 'ownword\r\n' >"$work/own/unusual.lst"
out=$(run "$work/own" wotd)
check "own list: $out" test "$out" = $'\nThe word for the day is OWNWORD.\nstatus 0'
out=$(run "$work/own" wotd-odds)
check "own list: wotd-odds counts it" grep -qx '   1  OWNWORD      65536  100.000%' <<<"$out"

chmod 000 "$work/own/unusual.lst"
if [[ $(id -u) == 0 ]]; then
    out=$(cd "$work/own" && setpriv --reuid=65534 --regid=65534 --clear-groups "$prefix/bin/wotd" 2>&1; echo "status $?")
else
    out=$(run "$work/own" wotd)
fi
check "unreadable own list is reported, not passed over: $out" \
    test "$out" = $'wotd: cannot read word list "unusual.lst": Permission denied\nstatus 1'
chmod 644 "$work/own/unusual.lst"

# The login line, as the README and wotd(1) give it, for ~/.profile and ~/.bashrc alike.
login_line='case $- in *i*) command -v wotd >/dev/null && (cd ~/.config/wotd 2>/dev/null; wotd);; esac'
check "the README gives the login line" grep -qxF "$login_line" "$source_dir/README.md"
check "wotd(1) gives the login line" grep -qxF "$login_line" <(zcat "$prefix/share/man/man1/wotd.1.gz" | sed 's/\\-/-/g; s/\\(\*\|\\\$/$/g')
export -n BASH_ENV ENV
home=$work/home
mkdir -p "$home"
# /etc/profile sets PATH afresh for a login shell: the prefix goes on it in .profile, as
# ~/.local/bin does in Debian's own .profile.
printf 'PATH="%s:$PATH"\n%s\n' "$prefix/bin" "$login_line" >"$home/.profile"
printf '%s\n' "$login_line" >"$home/.bashrc"
shell() { env -i HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" TERM=dumb bash "$@" 2>/dev/null; }
check "a login shell that runs a command prints only its output" test "$(shell -l -c 'echo x')" = x
check "a plain shell that runs a command prints only its output" test "$(shell -c 'echo x')" = x
out=$(shell -i -c 'echo x' </dev/null)
word=$(word_of "$out")
check "an interactive shell greets, then runs: $out" test "$out" = $'\nThe word for the day is '"$word"$'.\nx' -a -n "$word"
out=$(shell -l -i -c 'echo x' </dev/null)
check "an interactive login shell greets, then runs: $out" \
    test "$out" = $'\nThe word for the day is '"$(word_of "$out")"$'.\nx'
check "a login shell that runs a command, from .profile's PATH, prints only its output" \
    test "$(shell -l -c 'command -v wotd >/dev/null && echo x')" = x
mkdir -p "$home/.config/wotd"
printf 'mine\r\n' >"$home/.config/wotd/unusual.lst"
check "a person's own list at login" test "$(shell -i -c 'echo x' </dev/null)" = $'\nThe word for the day is MINE.\nx'

rm "$prefix/share/wotd/unusual.lst"
out=$(run "$work/empty" wotd)
check "neither list: both places named: $out" test "$out" = \
    "wotd: cannot read word list \"unusual.lst\" or \"$prefix/share/wotd/unusual.lst\": No such file or directory"$'\nstatus 1'
out=$(run "$work/empty" wotd-odds)
check "neither list: wotd-odds names both: $out" test "$out" = \
    "wotd-odds: cannot read word list \"unusual.lst\" or \"$prefix/share/wotd/unusual.lst\": No such file or directory"$'\nstatus 1'

echo "$passed passed, $failed failed"
[[ $failed == 0 ]]
