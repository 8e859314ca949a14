#!/usr/bin/env bash
# Builds the programs for one prefix and installs them under another, as
# `cmake --install build --prefix ~/.local` does, then runs the installed programs: in an
# empty directory wotd and wotd-odds read the installed list, found from the programs' own
# place; a list in the current directory always wins; when neither exists, both places are
# named. Then the documented login line, in a shell of each kind.
set -u
source "$(dirname "$0")/expect.sh"
source "$(dirname "$0")/build_jobs.sh"
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

prefix=$work/prefix
{ cmake -S "$source_dir" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DWOTD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX="$work/configured" && cmake --build "$work/build" -j "$(build_jobs)" &&
    cmake --install "$work/build" --prefix "$prefix"; } >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; echo "FAIL: build and install"; exit 1; }
for file in bin/wotd bin/wotd-odds bin/wotd-balance share/man/man1/wotd.1.gz \
    share/man/man1/wotd-odds.1.gz share/man/man1/wotd-balance.1.gz \
    share/wotd/unusual.lst share/doc/wotd/copyright share/doc/wotd/changelog.gz \
    share/bash-completion/completions/wotd-odds share/bash-completion/completions/wotd-balance \
    bin/wotd-define share/man/man1/wotd-define.1.gz share/bash-completion/completions/wotd-define; do
    expect "installed: $file" test -f "$prefix/$file"
done
for page in wotd wotd-odds wotd-balance wotd-define; do
    warnings=$(zcat "$prefix/share/man/man1/$page.1.gz" | groff -man -ww -z 2>&1)
    expect "manual page $page.1 has no warnings: $warnings" test -z "$warnings"
done

mkdir -m 755 "$work/empty" "$work/own"
# run DIR PROGRAM: the installed program's output and status in DIR.
run() { (cd "$1" && "$prefix/bin/$2" 2>&1; echo "status $?"); }
word_of() { printf '%s' "$1" | sed -n 's/^The word for the day is \([A-Z]*\)\.$/\1/p'; }

out=$(run "$work/empty" wotd)
word=$(word_of "$out")
expect "no list here: a sentence ($out)" test "$out" = $'\nThe word for the day is '"$word"$'.\nstatus 0' -a -n "$word"
expect "no list here: $word is from the installed list" \
    grep -qx "${word,,}" <(tr -d '\r' <"$prefix/share/wotd/unusual.lst")
out=$(run "$work/empty" wotd-odds)
expect "no list here: wotd-odds counts the installed list" grep -qx '2012 lines, 0 of which never come up.' <<<"$out"

printf 'ownword\r\n' >"$work/own/unusual.lst"
out=$(run "$work/own" wotd)
expect "own list: $out" test "$out" = $'\nThe word for the day is OWNWORD.\nstatus 0'
out=$(run "$work/own" wotd-odds)
expect "own list: wotd-odds counts it" grep -qx '   1  OWNWORD      65536  100.000%' <<<"$out"

chmod 000 "$work/own/unusual.lst"
if [[ $(id -u) == 0 ]]; then
    out=$(cd "$work/own" && setpriv --reuid=65534 --regid=65534 --clear-groups "$prefix/bin/wotd" 2>&1; echo "status $?")
else
    out=$(run "$work/own" wotd)
fi
expect "unreadable own list is reported, not passed over: $out" \
    test "$out" = $'wotd: cannot read word list "unusual.lst": Permission denied\nstatus 1'
chmod 644 "$work/own/unusual.lst"

# The login line, as the README and wotd(1) give it, in ~/.bashrc, with Debian's own skeleton
# files in a home of the test's own (Debian's ~/.profile sources ~/.bashrc): one greeting in
# every interactive shell, login or not, none in a shell that only runs a command.
login_line='case $- in *i*) (PATH=$PATH:$HOME/.local/bin; cd ~/.config/wotd 2>/dev/null; command -v wotd >/dev/null && wotd);; esac'
define_line='case $- in *i*) (PATH=$PATH:$HOME/.local/bin; cd ~/.config/wotd 2>/dev/null; command -v wotd-define >/dev/null && wotd-define);; esac'
manual() { zcat "$prefix/share/man/man1/$1.1.gz" | sed 's/\\-/-/g; s/\\(\*\|\\\$/$/g'; }
expect "the README gives the login line" grep -qxF "$login_line" "$source_dir/README.md"
expect "wotd(1) gives the login line" grep -qxF "$login_line" <(manual wotd)
expect "the README gives wotd-define's login line whole" grep -qxF "$define_line" "$source_dir/README.md"
if [[ -e $prefix/share/man/man1/wotd-define.1.gz ]]; then
    expect "wotd-define(1) gives the same line" grep -qxF "$define_line" <(manual wotd-define)
fi
export -n BASH_ENV ENV
home=$work/home
mkdir -p "$home/.local"
cp /etc/skel/.bashrc /etc/skel/.profile "$home/"
ln -s "$prefix/bin" "$home/.local/bin"  # on PATH through Debian's .profile, as for ~/.local
printf '%s\n' "$login_line" >>"$home/.bashrc"
shell() { env -i HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" TERM=dumb bash "$@" 2>/dev/null; }
greetings() { grep -c '^The word for the day is ' <<<"$1"; }
for case in "-i|1" "-l -i|1" "-l|0" "|0"; do
    IFS='|' read -r options count <<<"$case"
    # shellcheck disable=SC2086
    out=$(shell $options -c 'echo x' </dev/null)
    expect "bash ${options:-(no options)} -c: $count greeting, then the command's output: $out" \
        test "$(greetings "$out")" = "$count" -a "$(tail -n 1 <<<"$out")" = x
done
out=$(shell -l -i -c 'echo x' </dev/null)
expect "an interactive login shell greets as wotd does, then runs: $out" \
    test "$out" = $'\nThe word for the day is '"$(word_of "$out")"$'.\nx'
expect "a login shell that runs a command, from .profile's PATH, prints only its output" \
    test "$(shell -l -c 'command -v wotd >/dev/null && echo x')" = x
mkdir -p "$home/.config/wotd"
printf 'mine\r\n' >"$home/.config/wotd/unusual.lst"
expect "a person's own list at login" test "$(shell -i -c 'echo x' </dev/null)" = $'\nThe word for the day is MINE.\nx'
rm -r "$home/.config/wotd"

rm "$prefix/share/wotd/unusual.lst"
out=$(run "$work/empty" wotd)
expect "neither list: both places named: $out" test "$out" = \
    "wotd: cannot read word list \"unusual.lst\" or \"$prefix/share/wotd/unusual.lst\": No such file or directory"$'\nstatus 1'
out=$(run "$work/empty" wotd-odds)
expect "neither list: wotd-odds names both: $out" test "$out" = \
    "wotd-odds: cannot read word list \"unusual.lst\" or \"$prefix/share/wotd/unusual.lst\": No such file or directory"$'\nstatus 1'

finish
