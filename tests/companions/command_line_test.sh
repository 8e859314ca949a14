#!/usr/bin/env bash
# The companions' command lines, as a user of GNU tools expects them: --help and --version,
# short and long forms, --opt=VALUE, abbreviations, `--`, one-line errors followed by the
# "Try" line with status 2, help within 79 columns, and the shell's completion.
set -u
source "$(dirname "$0")/../expect.sh"
odds=$(realpath "$1")
balance=$(realpath "$2")
source_dir=$(realpath "$3")
define=${4:+$(realpath "$4")}  # where it was built
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export ASAN_OPTIONS=verify_asan_link_order=0

# run PROGRAM ARGS...: its status, standard output and standard error, in status, out, err.
run() { "$@" >out 2>err; status=$?; }
# usage NAME STATUS STDERR PROGRAM ARGS...: a usage error, with nothing on standard output.
usage() {
    local name=$1 want_status=$2 want_err=$3
    shift 3
    run "$@"
    expect "$name: status $want_status" test "$status" = "$want_status"
    expect "$name: message" test "$(cat err)" = "$want_err"
    expect "$name: nothing on standard output" test ! -s out
}

printf 'kerfuffle\nsusurrus\ngallimaufry\n' >words.txt

for program in "$odds" "$balance"; do
    name=$(basename "$program")
    try="Try '$name --help' for more information."
    run "$program" --help
    expect "$name --help: status 0, nothing on standard error" test "$status" = 0 -a ! -s err
    expect "$name --help: usage line" test "$(head -n 1 out)" = "Usage: $name [OPTION]... $([[ $name == wotd-odds ]] && echo '[FILE]' || echo FILE)"
    expect "$name --help: within 79 columns" test "$(awk 'length > 79' out | wc -l)" = 0
    expect "$name --help: -h" grep -q '^  -h, --help  ' out
    expect "$name --help: -V" grep -q '^  -V, --version  ' out
    # The project has no address for bugs yet: none is given, and none made up.
    expect "$name --help: no bug address where the project has none" test "$(grep -c 'Report bugs' out)" = 0
    cp out help
    for form in -h --he --help; do
        run "$program" "$form"
        expect "$name $form is --help" cmp -s out help
    done
    run "$program" -V
    expect "$name -V: name and version" test "$(head -n 1 out)" = "$name (wotd) 1.0.0"
    expect "$name -V: licence" grep -q '^Licence: MIT' out
    run "$program" --vers
    expect "$name --vers is --version" test "$(head -n 1 out)" = "$name (wotd) 1.0.0"
    usage "$name unknown long option" 2 "$name: unrecognized option '--bogus'"$'\n'"$try" \
        "$program" --bogus words.txt
    usage "$name unknown short option" 2 "$name: invalid option -- 'x'"$'\n'"$try" \
        "$program" -x words.txt
    usage "$name option with a value it takes none" 2 \
        "$name: option '--help' doesn't allow an argument"$'\n'"$try" "$program" --help=x
    usage "$name two files" 2 "$name: only one FILE, please"$'\n'"$try" \
        "$program" words.txt words.txt
    run "$program" -- --help
    expect "$name -- ends options" test "$status" = 1 -a \
        "$(cat err)" = "$name: cannot read$([[ $name == wotd-odds ]] && echo ' word list') \"--help\": No such file or directory"
    run "$program" --help
    "$program" --help >/dev/full 2>err
    expect "$name --help on a full disk: status 1, said" test $? = 1 -a \
        "$(cat err)" = "$name: cannot write: No space left on device"
done

# wotd-odds
try="Try 'wotd-odds --help' for more information."
usage "wotd-odds --svg without FILE" 2 "wotd-odds: option '--svg' requires an argument"$'\n'"$try" \
    "$odds" words.txt --svg
"$odds" --tsv words.txt >tsv
run "$odds" words.txt --ts
expect "wotd-odds: an option after FILE, abbreviated" cmp -s out tsv
run "$odds" --svg=a.svg words.txt
expect "wotd-odds --svg=FILE" test "$status" = 0 -a -s a.svg
run "$odds" --svg b.svg words.txt
expect "wotd-odds --svg FILE" cmp -s a.svg b.svg
usage "wotd-odds --svg twice" 2 "wotd-odds: option '--svg' may be given once"$'\n'"$try" \
    "$odds" --svg a.svg --svg b.svg words.txt
# A switch given twice is as if given once; a value given twice is refused (above).
run "$odds" --tsv --tsv words.txt
expect "wotd-odds --tsv --tsv: as --tsv" test "$status" = 0 -a "$(cat out)" = "$(cat tsv)"

# wotd-balance
try="Try 'wotd-balance --help' for more information."
usage "wotd-balance without FILE" 2 "wotd-balance: no FILE given"$'\n'"$try" "$balance"
usage "wotd-balance -o twice" 2 "wotd-balance: option '--output' may be given once"$'\n'"$try" \
    "$balance" -o a.lst -o b.lst words.txt
rm -f a.lst
run "$balance" -n -n -o a.lst words.txt
expect "wotd-balance -n -n: as -n, nothing written" test "$status" = 0 -a ! -e a.lst
"$balance" words.txt >expected.lst 2>/dev/null
for form in "-o out.lst" "-oout.lst" "--output out.lst" "--output=out.lst" "--out=out.lst"; do
    rm -f out.lst
    # shellcheck disable=SC2086
    run "$balance" $form words.txt
    expect "wotd-balance $form: status 0" test "$status" = 0 -a ! -s out
    expect "wotd-balance $form: the list" cmp -s out.lst expected.lst
done
for form in -n --dry-run --dry; do
    rm -f out.lst
    run "$balance" "$form" -o out.lst words.txt
    expect "wotd-balance $form: status 0, nothing written" test "$status" = 0 -a ! -e out.lst -a ! -s out
    expect "wotd-balance $form: reported" test "$(tail -n 1 err)" = 'wotd-balance: dry run: nothing written'
    expect "wotd-balance $form: the figures" grep -q '^wotd-balance: 3 words, ' err
done
run "$balance" -n words.txt
expect "wotd-balance -n: nothing on standard output" test "$status" = 0 -a ! -s out
"$balance" --no-padding words.txt >plain.lst 2>/dev/null
run "$balance" --no words.txt
expect "wotd-balance --no is --no-padding" cmp -s out plain.lst

# wotd-define: the same conventions.
if [[ -n $define ]]; then
    run "$define" --help
    expect "wotd-define --help: usage line" test "$status" = 0 -a \
        "$(head -n 1 out)" = "Usage: wotd-define [OPTION]... [WORD]..."
    expect "wotd-define --help: within 79 columns" test "$(awk 'length > 79' out | wc -l)" = 0
    run "$define" -V
    expect "wotd-define -V" test "$(head -n 1 out)" = "wotd-define (wotd) 1.0.0"
    usage "wotd-define unknown option" 2 \
        "wotd-define: unrecognized option '--bogus'"$'\n'"Try 'wotd-define --help' for more information." \
        "$define" --bogus
    usage "wotd-define --wordnet twice" 2 \
        "wotd-define: option '--wordnet' may be given once"$'\n'"Try 'wotd-define --help' for more information." \
        "$define" --wordnet a --wordnet b
fi

# The shell's completion, loaded as bash-completion loads it, for the command's name.
for name in wotd-odds wotd-balance; do
    expect "completion installed for $name" test -f "$source_dir/completions/wotd-companions.bash"
done
# completions PROGRAM: for each case read, the words as bash breaks them (it breaks "--svg=w"
# into "--svg" "=" "w", and a blank at the end starts a new word), then what bash's completion
# should offer, with PROGRAM's directory on PATH.
completions() {
    local words offered got
    while IFS='|' read -r words offered; do
        got=$(PATH=$(dirname "$1"):$PATH bash -c '
            source "$1"
            read -ra COMP_WORDS <<<"$2"
            [[ $2 == *" " ]] && COMP_WORDS+=("")
            COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
            _wotd_companion
            echo "${COMPREPLY[*]}"' bash "$source_dir/completions/wotd-companions.bash" "$words")
        expect "completion after \"$words\": ${offered:-nothing}" test "$got" = "$offered"
    done
}
completions "$odds" <<'TABLE'
wotd-odds --|--tsv --svg= --scale= --help --version
wotd-balance --|--output= --dry-run --no-padding --help --version
wotd-balance --o|--output=
wotd-odds wor|words.txt
wotd-odds --svg = wor|words.txt
wotd-odds --svg wor|words.txt
wotd-odds --scale = |
wotd-odds --scale |
wotd-balance -o wor|words.txt
wotd-balance --output = wor|words.txt
wotd-balance -n wor|words.txt
TABLE
if [[ -n ${define-} ]]; then
    completions "$define" <<'TABLE'
wotd-define wor|
wotd-define --wordnet = wor|words.txt
wotd-define --gcide wor|words.txt
wotd-define --w|--wordnet=
TABLE
fi

finish
