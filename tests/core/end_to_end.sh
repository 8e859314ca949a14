#!/usr/bin/env bash
# Runs the built program in a temporary directory at known seconds and checks the exact bytes
# of its standard output, its standard error and its exit status.
set -u
source "$(dirname "$0")/../expect.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Open to all, so that the program can also run as an unprivileged user below.
mkdir "$work/bin" "$work/run"
chmod 755 "$work" "$work/bin" "$work/run"
wotd=$work/bin/wotd
cp "$1" "$wotd"
source "$(dirname "$0")/../frozen_clock.sh"
# Where this copy of wotd looks when the current directory has no list: the list's place
# relative to the programs' directory, as installed.
installed_list=$work/share/wotd/unusual.lst
cd "$work/run" || exit 1

# The sanitizers' runtime must come first, but libfaketime is preloaded before it.
export ASAN_OPTIONS=verify_asan_link_order=0 TZ=UTC
# Seconds since 1970 whose low 16 bits are 0 at midnight of this day.
day="2026-01-27 00:00"


# check NAME STATUS STDOUT STDERR: compares the last run's results.
check() {
    local got_out got_err
    got_out=$(od -An -c out)
    got_err=$(cat err)
    if [[ $status == "$2" && $got_out == "$(printf '%b' "$3" | od -An -c)" && $got_err == "$4" ]]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $1"
        echo "  status $status, expected $2"
        echo "  stdout:"; od -c out
        echo "  stderr: $got_err"
        echo "  expected stderr: $4"
    fi
}

# at SECOND [ARGS...]: runs the program with the clock frozen at that second of the day.
at() {
    local second=$1
    shift
    frozen "$day:0$second" timeout 10 "$wotd" "$@" >out 2>err
    status=$?
}

# fifty lines "line10" to "line59", each with CR LF: line i holds bytes 8i to 8i+7.
write_lines() {
    : >unusual.lst
    for ((i = 10; i < 10 + $1; i++)); do printf 'line%d\r\n' "$i" >>unusual.lst; done
}
write_lines 50

# Second 0: value 346, in the 44th line.  Second 1: value 130, in the 17th line.
# Second 4: value 43021, and 43021 mod 400 = 221, in the 28th line.
at 0;                    check "second 0" 0 '\nThe word for the day is LINE54.\n' ""
at 1;                    check "second 1" 0 '\nThe word for the day is LINE27.\n' ""
at 4 --help extra words; check "arguments are ignored" 0 '\nThe word for the day is LINE38.\n' ""
# 2^31 and 2^32 seconds end in 16 zero bits too: the word keeps changing past 2038.
frozen "2038-01-19 03:14:08" timeout 10 "$wotd" >out 2>err; status=$?
check "second 2^31, in 2038" 0 '\nThe word for the day is LINE54.\n' ""
frozen "2106-02-07 06:28:16" timeout 10 "$wotd" >out 2>err; status=$?
check "second 2^32, in 2106" 0 '\nThe word for the day is LINE54.\n' ""

write_lines 44  # 352 bytes: 346 now lies in the last line, so the list wraps around
at 0;                    check "last line wraps to the first" 0 '\nThe word for the day is LINE10.\n' ""

# A first line of CRs that runs on past the position to the list's end: the list wraps around
# to it, and what the skip read saw is not read again.
{ printf 'ab'; head -c 300000 /dev/zero | tr '\0' '\r'; printf 'cd\r\n'; } >unusual.lst
at 0;                    check "first line running past the position" 0 '\nThe word for the day is ABCD.\n' ""
if command -v strace >/dev/null; then
    ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 frozen "$day:00" strace -o trace.txt -P "$PWD/unusual.lst" \
        -e trace=read,pread64 "$wotd" >out 2>err
    status=$?
    read_bytes=$(awk '/= [0-9]+$/ { sum += $NF } END { print sum + 0 }' trace.txt)
    size=$(stat -c %s unusual.lst)
    check "first line running past the position, under strace" 0 '\nThe word for the day is ABCD.\n' ""
    # Every byte once: the skip read runs to the end.
    expect "$read_bytes bytes read of a $size-byte list" test "$read_bytes" = "$size"
fi

write_lines 50
truncate -s 3G unusual.lst
at 0;                    check "3 GiB list" 0 '\nThe word for the day is LINE54.\n' ""

write_lines 50
"$wotd" >/dev/full 2>err; status=$?; : >out
check "standard output full" 1 "" "wotd: cannot write the word for the day: No space left on device"
"$wotd" >&- 2>err; status=$?; : >out
check "standard output closed" 1 "" "wotd: cannot write the word for the day: Bad file descriptor"

cant_read='wotd: cannot read word list "unusual.lst": '
no_words='wotd: word list "unusual.lst" holds no words'

rm unusual.lst
at 0; check "neither list: both places named" 1 "" \
    "wotd: cannot read word list \"unusual.lst\" or \"$installed_list\": No such file or directory"
mkdir -p "$work/share/wotd"
printf 'installed\r\n' >"$installed_list"
at 0;                    check "no list here: the installed one" 0 '\nThe word for the day is INSTALLED.\n' ""
ln -s missing.lst unusual.lst
at 0;                    check "a dangling link is this list, not a missing one" 1 "" "${cant_read}No such file or directory"
rm unusual.lst
chmod 000 "$installed_list"
if [[ $(id -u) == 0 ]]; then
    timeout 10 setpriv --reuid=65534 --regid=65534 --clear-groups "$wotd" >out 2>err
    status=$?
    check "installed list unreadable: named" 1 "" \
        "wotd: cannot read word list \"$installed_list\": Permission denied"
fi
rm -r "$work/share"
mkdir unusual.lst
at 0;                    check "list is a directory" 1 "" "${cant_read}Is a directory"
rmdir unusual.lst
mkfifo unusual.lst
at 0;                    check "list is a FIFO: refused, not waited for" 1 "" "${cant_read}not a regular file"
rm unusual.lst

write_lines 50
chmod 000 unusual.lst
if [[ $(id -u) == 0 ]]; then
    timeout 10 setpriv --reuid=65534 --regid=65534 --clear-groups "$wotd" >out 2>err
    status=$?
else
    at 0
fi
check "list not readable" 1 "" "${cant_read}Permission denied"
rm -f unusual.lst

: >unusual.lst
at 0;                    check "empty list" 1 "" "$no_words"
printf '\032word\r\n' >unusual.lst
at 0;                    check "list starting with Ctrl-Z" 1 "" "$no_words"
printf '\r\r\r\r\r\r\r\r\r\r' >unusual.lst
at 0;                    check "list of CRs only" 1 "" "$no_words"

finish
