# bash completion for wotd-odds, wotd-balance and wotd-define, installed as wotd-odds, with
# a link to it under each other program's name, for bash-completion looks a file up by name.
# Options come from the program's own --help, so they never fall out of step with it. An
# option's argument completes as a file name where the help names one (FILE, OUTPUT, DIR,
# PREFIX), else as nothing (SECONDS, YYYY-MM-DD); an operand as a file name, but
# wotd-define's, which are words. Where "=" does not split words, "--svg=x" completes whole.
_wotd_companion() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]-}
    local help
    help=$("${COMP_WORDS[0]}" --help 2>/dev/null)
    # The option whose argument this is, if any: bash breaks "--svg=x" into "--svg" "=" "x".
    local option= joined=
    if [[ $cur == --*=* ]]; then
        option=${cur%%=*} cur=${cur#*=} joined=$option=
    elif [[ $cur == = ]]; then
        option=$prev cur=
    elif [[ $prev == = ]]; then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $prev == -* ]]; then
        option=$prev
    fi
    # What it takes, as the help names it ("--svg=FILE" takes FILE); nothing for a flag.
    local takes=
    [[ -n $option ]] && takes=$(grep -E -- "^  ($option, |-[a-zA-Z], $option=|    $option=)" <<<"$help" |
        sed -nE 's/^  (-[a-zA-Z], |    )--[a-z-]+=([A-Z-]+).*/\2/p')
    COMPREPLY=()
    if [[ -z $takes && $cur == -* ]]; then
        local options
        options=$(sed -nE 's/^  (-[a-zA-Z], |    )(--[a-z-]+=?).*/\2/p' <<<"$help")
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        [[ ${COMPREPLY[0]-} == *= ]] && compopt -o nospace 2>/dev/null
        return 0
    fi
    case $takes in
        FILE | OUTPUT | DIR | PREFIX) ;;
        '') [[ ${COMP_WORDS[0]##*/} == wotd-define ]] && return 0 ;;
        *) return 0 ;;
    esac
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    COMPREPLY=("${COMPREPLY[@]/#/$joined}")
}
complete -F _wotd_companion wotd-odds wotd-balance wotd-define
