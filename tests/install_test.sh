#!/usr/bin/env bash
# Installs the build under test, configured for one prefix, under another, as
# `cmake --install build --prefix ~/.local` does, then runs the installed programs: in an
# empty directory wotd and wotd-odds read the installed list, found from the programs' own
# place; a list in the current directory always wins; when neither exists, both places are
# named. Then the documented login line, in a shell of each kind.
set -u
source "$(dirname "$0")/expect.sh"
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: install"; exit 1; }
for file in bin/wotd bin/wotd-odds bin/wotd-balance share/man/man1/wotd.1.gz \
    share/man/man1/wotd-odds.1.gz share/man/man1/wotd-balance.1.gz \
    share/wotd/unusual.lst share/doc/wotd/copyright share/doc/wotd/changelog.gz \
    share/bash-completion/completions/wotd-odds share/bash-completion/completions/wotd-balance \
    bin/wotd-define share/man/man1/wotd-define.1.gz share/bash-completion/completions/wotd-define \
    share/zsh/vendor-completions/_wotd-companions share/fish/vendor_completions.d/wotd-odds.fish \
    share/fish/vendor_completions.d/wotd-balance.fish share/fish/vendor_completions.d/wotd-define.fish; do
    expect "installed: $file" test -f "$prefix/$file"
done
# One file of each shell's completion: the others link to it.
for link in bash-completion/completions/wotd-balance bash-completion/completions/wotd-define \
    fish/vendor_completions.d/wotd-balance.fish fish/vendor_completions.d/wotd-define.fish; do
    suffix=
    [[ $link == *.fish ]] && suffix=.fish
    expect "$link links to wotd-odds' completion" test "$(readlink "$prefix/share/$link")" = "wotd-odds$suffix"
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

# zsh's line in ~/.zshrc and fish's in ~/.config/fish/config.fish, as the README and the manual
# pages give them: the same greeting in each kind of shell, with the programs in ~/.local/bin
# alone, the shell's own directory kept, and quiet once wotd is gone.
zsh_line='[[ -o interactive ]] && (PATH=$PATH:$HOME/.local/bin; cd ~/.config/wotd 2>/dev/null; command -v wotd >/dev/null && wotd)'
fish_line='if status is-interactive; and set -l wotd (PATH="$PATH:$HOME/.local/bin" command -v wotd); if test -d ~/.config/wotd; env -C ~/.config/wotd $wotd; else; $wotd; end; end'
zsh_define='[[ -o interactive ]] && (PATH=$PATH:$HOME/.local/bin; cd ~/.config/wotd 2>/dev/null; command -v wotd-define >/dev/null && wotd-define)'
fish_define='if status is-interactive; and set -l wotd (PATH="$PATH:$HOME/.local/bin" command -v wotd-define); if test -d ~/.config/wotd; env -C ~/.config/wotd $wotd; else; $wotd; end; end'
for line in "$zsh_line" "$fish_line"; do
    expect "the README gives the line $line" grep -qxF "$line" "$source_dir/README.md"
    expect "wotd(1) gives the line $line" grep -qxF "$line" <(manual wotd)
done
for line in "$zsh_define" "$fish_define"; do
    expect "the README gives wotd-define's line $line" grep -qxF "$line" "$source_dir/README.md"
    if [[ -e $prefix/share/man/man1/wotd-define.1.gz ]]; then
        expect "wotd-define(1) gives the same line" grep -qxF "$line" <(manual wotd-define)
    fi
done
if command -v zsh >/dev/null && command -v fish >/dev/null; then
    mkdir -p "$home/.config/fish" "$work/start"
    printf '%s\n' "$zsh_line" >"$home/.zshrc"
    printf '%s\n' "$fish_line" >"$home/.config/fish/config.fish"
    # In ~/.local/bin alone: no PATH of the system's has the programs.
    other() { (cd "$work/start" && env -i HOME="$home" PATH=/usr/bin:/bin TERM=dumb "$@" 2>&1 </dev/null); }
    for case in "zsh -i|1" "zsh -l -i|1" "zsh|0" "zsh -l|0" "fish -i|1" "fish -l -i|1" "fish|0" "fish -l|0"; do
        IFS='|' read -r shell_options count <<<"$case"
        # shellcheck disable=SC2086
        out=$(other $shell_options -c 'echo x; pwd')
        expect "$shell_options -c: $count greeting, then the command in its own directory: $out" \
            test "$(greetings "$out")" = "$count" -a "$(tail -n 2 <<<"$out")" = "x"$'\n'"$work/start"
        [[ $count == 1 ]] && expect "$shell_options greets as wotd does: $out" \
            test "$(head -n 2 <<<"$out")" = $'\nThe word for the day is '"$(word_of "$out")"'.'
    done
    # The lines that greet with the word of the day: one greeting, that word, in each shell.
    day_word=$(cd "$work/start" && "$prefix/bin/wotd-define" --wordnet= --gcide= --today 2>/dev/null)
    bash_today=${define_line/wotd-define)/wotd-define --today)}
    zsh_today=${zsh_define/wotd-define)/wotd-define --today)}
    fish_today=${fish_define//\$wotd;/\$wotd --today;}
    for line in "$bash_today" "$zsh_today" "$fish_today"; do
        expect "the README gives the line $line" grep -qxF "$line" "$source_dir/README.md"
        if [[ -e $prefix/share/man/man1/wotd-define.1.gz ]]; then
            expect "wotd-define(1) gives the line $line" grep -qxF "$line" <(manual wotd-define)
        fi
    done
    saved_bashrc=$(cat "$home/.bashrc")
    printf '%s\n' "$bash_today" >>"$home/.bashrc"
    printf '%s\n' "$zsh_today" >"$home/.zshrc"
    printf '%s\n' "$fish_today" >"$home/.config/fish/config.fish"
    for shell_options in "bash -i" "zsh -i" "zsh -l -i" "fish -i" "fish -l -i"; do
        # shellcheck disable=SC2086
        out=$(other $shell_options -c 'echo x')
        greeted=$(grep -c '^The word for the day is ' <<<"$out")
        [[ $shell_options == bash* ]] && greeted=$((greeted - 1))  # and the line of wotd's above
        expect "$shell_options: once, the word of the day: $out" \
            test "$greeted" = 1 -a -n "$day_word" -a "$(grep -F -c "$(tail -n 1 <<<"$day_word")" <<<"$out")" -ge 1
    done
    printf '%s\n' "$saved_bashrc" >"$home/.bashrc"
    printf '%s\n' "$zsh_line" >"$home/.zshrc"
    printf '%s\n' "$fish_line" >"$home/.config/fish/config.fish"
    for shell_name in zsh fish; do
        expect "$shell_name: the shell's own PATH left as it was" \
            test "$(other "$shell_name" -i -c 'printenv PATH' | tail -n 1)" = /usr/bin:/bin
    done
    mkdir -p "$home/.config/wotd"
    printf 'mine\r\n' >"$home/.config/wotd/unusual.lst"
    for shell_name in zsh fish; do
        expect "$shell_name: a person's own list" \
            test "$(other "$shell_name" -i -c 'echo x')" = $'\nThe word for the day is MINE.\nx'
    done
    rm -r "$home/.config/wotd" "$home/.local/bin"
    mkdir "$home/.local/bin"
    for shell_name in zsh fish; do
        expect "$shell_name: quiet once wotd is removed" test "$(other "$shell_name" -i -c 'echo x')" = x
    done
    rm -r "$home/.local/bin"
    ln -s "$prefix/bin" "$home/.local/bin"

    # Completion from the installed files, as each shell loads them.
    # bash_complete WORD...: what bash's completion offers for the last word, in order, on one
    # line; the table writes the words as bash splits them ("--svg=x" is "--svg" "=" "x"), with
    # _ for the empty word at the cursor.
    bash_complete() {
        (cd "$work/own" && PATH=$prefix/bin:$PATH bash --norc -c '
            source "$1/share/bash-completion/completions/$2"
            shift
            COMP_WORDS=("${@/#_/}") COMP_CWORD=$(($# - 1))
            _wotd_companion
            ((${#COMPREPLY[@]} == 0)) || printf "%s\n" "${COMPREPLY[@]}"' bash "$prefix" "$@" |
            sort | paste -s -d ' ')
    }
    touch "$work/own/words.lst"
    while IFS='|' read -r what words expected; do
        # shellcheck disable=SC2086 # the words of the line, split as the table writes them
        got=$(bash_complete $words)
        expect "bash: $what: $got" test "$got" = "$expected"
    done <<'TABLE'
wotd-odds' options|wotd-odds --|--help --scale= --svg= --tsv --version
a dash, wotd-balance's long options|wotd-balance -|--dry-run --help --no-padding --output= --version
files for --svg=|wotd-odds --svg = _|unusual.lst words.lst
files for --svg=w|wotd-odds --svg = w|words.lst
files for -o|wotd-balance -o _|unusual.lst words.lst
files for --output=|wotd-balance --output = _|unusual.lst words.lst
no files for a count of seconds|wotd-odds --scale = _|
a file for an operand after a flag|wotd-balance -n w|words.lst
no files for wotd-define's words|wotd-define _|
files for wotd-define --gcide PREFIX|wotd-define --gcide _|unusual.lst words.lst
no files for a date|wotd-define --date = _|
where = splits no words, --svg=w whole|wotd-odds --svg=w|--svg=words.lst
TABLE
    for file in "$prefix"/share/zsh/vendor-completions/_*; do
        expect "zsh parses ${file##*/}" zsh -n "$file"
    done
    # fish_complete FISH-LINE: what fish offers for the line.
    fish_complete() {
        PATH=$prefix/bin:$PATH fish --no-config -c \
            "set -p fish_complete_path $prefix/share/fish/vendor_completions.d; complete -C '$1'" 2>&1
    }
    expect "fish offers wotd-odds --tsv" grep -q $'^--tsv\t' <(fish_complete 'wotd-odds --')
    expect "fish offers wotd-balance -o, described" grep -q $'^-o\twrite the list into OUTPUT' <(fish_complete 'wotd-balance -')
    expect "fish offers files for --svg=" grep -qx -- '--svg=words.lst' <(cd "$work/own" && touch words.lst && fish_complete 'wotd-odds --svg=')
    expect "fish offers no files for wotd-define's words" test -z "$(cd "$work/own" && fish_complete 'wotd-define ')"
    expect "fish offers no files for a date" test -z "$(cd "$work/own" && fish_complete 'wotd-define --date=')"
    # zsh_complete LINE: what zsh's completion system offers after LINE, typed in a terminal.
    # Tab runs a widget that completes, then leaves a mark; the mark is awaited (up to 60 s,
    # for a loaded machine), and a completion that never ends fails rather than offer nothing.
    zsh_complete() {
        rm -f "$work/hits" "$work/hits.done"
        (cd "$work/own" && PATH=$prefix/bin:$PATH zsh -f -c '
            zmodload zsh/zpty
            zpty z zsh -f -i
            zpty -w z "PROMPT=; fpath=($1/share/zsh/vendor-completions \$fpath); autoload -Uz compinit; compinit -u -D"
            zpty -w z "compadd() { local -a hits; builtin compadd -O hits \"\$@\"; print -rl -- \$hits >>$2; builtin compadd \"\$@\"; }"
            zpty -w z "complete-then-mark() { zle expand-or-complete; : >$2.done; }; zle -N complete-then-mark; bindkey \"^I\" complete-then-mark"
            zpty -n -w z "$3"$'"'"'\t'"'"'
            for ((i = 0; i < 600; i++)); do
                [[ -e $2.done ]] && break
                sleep 0.1
            done
            zpty -d z' zsh "$prefix" "$work/hits" "$1")
        [[ -e $work/hits.done ]] || { echo "zsh did not finish completing: $1"; return 1; }
        sort -u "$work/hits" 2>/dev/null
    }
    expect "zsh offers wotd-odds --tsv" grep -qx -- --tsv <(zsh_complete 'wotd-odds --')
    expect "zsh offers wotd-balance --output" grep -qx -- --output <(zsh_complete 'wotd-balance --')
    expect "zsh offers files for -o" grep -qx words.lst <(zsh_complete 'wotd-balance -o ')
    hits=$(zsh_complete 'wotd-define ')
    expect "zsh offers no files for wotd-define's words: $hits" test $? = 0 -a "$(grep -c words.lst <<<"$hits")" = 0
    hits=$(zsh_complete 'wotd-define --date=')
    expect "zsh offers no files for a date: $hits" test $? = 0 -a "$(grep -c words.lst <<<"$hits")" = 0
    expect "zsh offers files for --gcide=" grep -qx words.lst <(zsh_complete 'wotd-define --gcide=')
else
    echo "SKIP: zsh and fish are not both installed"
fi

rm "$prefix/share/wotd/unusual.lst"
out=$(run "$work/empty" wotd)
expect "neither list: both places named: $out" test "$out" = \
    "wotd: cannot read word list \"unusual.lst\" or \"$prefix/share/wotd/unusual.lst\": No such file or directory"$'\nstatus 1'
out=$(run "$work/empty" wotd-odds)
expect "neither list: wotd-odds names both: $out" test "$out" = \
    "wotd-odds: cannot read word list \"unusual.lst\" or \"$prefix/share/wotd/unusual.lst\": No such file or directory"$'\nstatus 1'

finish
