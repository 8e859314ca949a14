# fish completion for wotd-odds, wotd-balance and wotd-define, installed as wotd-odds.fish,
# with a link to it as NAME.fish for each other program, which fish reads (under the name it
# looked up) the first time it completes the program. The options come
# from the program's own --help, so they never fall out of step with it: each with its short
# form and its description; an option's argument completes as a file name, but a count's
# (SECONDS) and a date's (YYYY-MM-DD); and an operand as a file name, but wotd-define's,
# which are words.
set -l program (string replace -r '\.fish$' '' -- (status basename))
for line in ($program --help 2>/dev/null)
    # "  -o, --output=OUTPUT  what it does" or "      --tsv  what it does"
    set -l option (string replace -rf -- '^  (?:-(\w), |    )--([a-z-]+)(?:=(\S+))?\s+(.*)$' '$1\t$2\t$3\t$4' $line | string split \t)
    or continue
    set -l arguments -c $program -l $option[2] -d $option[4]
    test -n "$option[1]"; and set -a arguments -s $option[1]
    switch "$option[3]"
        case ''
        case SECONDS YYYY-MM-DD
            set -a arguments -x
        case '*'
            set -a arguments -r -F
    end
    complete $arguments
end
test $program = wotd-define; and complete -c $program -f
