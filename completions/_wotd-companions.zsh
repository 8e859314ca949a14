#compdef wotd-odds wotd-balance wotd-define
# zsh completion for wotd-odds, wotd-balance and wotd-define, installed once, as
# _wotd-companions: compinit reads the #compdef line above for all three. The options come
# from the program's own --help (_arguments reads it), so they never fall out of step with
# it; an option's argument completes as its name in the help says (a file, a directory,
# nothing for a count or a date), and an operand as a file name, but wotd-define's, which
# are words.
local operands='*:file:_files'
[[ $service == wotd-define ]] && operands='*:word: '
_arguments "$operands" -- '*=SECONDS*:seconds: ' '*=YYYY-MM-DD*:date: ' '*=DIR*:directory:_files -/' '*=*:file:_files'
