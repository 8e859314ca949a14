# Sourced by the shell tests: the counts of checks passed and failed, `expect NAME
# CONDITION...`, which counts one, and `finish`, which reports the counts and, as a script's
# last command, gives its status.
passed=0 failed=0
expect() {  # expect NAME CONDITION...
    local name=$1
    shift
    if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $name"; fi
}
finish() {
    echo "$passed passed, $failed failed"
    [[ $failed == 0 ]]
}
