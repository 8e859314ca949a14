# bash completion for wotd-odds, wotd-balance and wotd-define, installed under each
# program's name.
# Options come from the program's own --help, so they never fall out of step with it; any
# other word completes as a file name.
_wotd_companion() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    if [[ $cur == -* ]]; then
        local options
        options=$("${COMP_WORDS[0]}" --help 2>/dev/null |
            sed -nE 's/^  (-[a-zA-Z], |    )(--[a-z-]+=?).*/\2/p')
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        [[ ${COMPREPLY[0]-} == *= ]] && compopt -o nospace 2>/dev/null
        return 0
    fi
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}
complete -F _wotd_companion wotd-odds wotd-balance wotd-define
