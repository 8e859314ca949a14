#!/usr/bin/env bash
# Runs the Windows build under wine, in a wine prefix of its own, and checks it against the
# Linux build: the exact bytes of the message (CR LF line ends), the word against what the
# Linux wotd shows at the seconds the run began and ended in, the errors, and wotd-odds' rows.
set -u
source "$(dirname "$0")/expect.sh"
windows=$(realpath "$1")
linux=$(realpath "$2")
shipped=$(realpath "$3")
source "$(dirname "$0")/frozen_clock.sh"
work=$(mktemp -d)
export WINEDEBUG=-all TZ=UTC
# Wine 10 probes for a Wayland display when its first program starts, and libwayland writes
# "XDG_RUNTIME_DIR is invalid or not set" into that program's standard error where the variable
# is missing, as in a chroot or under CI: give the prefix a runtime directory of its own.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The prefix's processes are ended with the test, whoever booted it. Should a wine service have
# been started under the frozen clock below, it keeps that clock and never exits, and a thread of
# it outlives `wineserver -k`, holding this test's output open: those are killed by their clock.
end_wine() {
    wineserver -k 2>/dev/null
    local thread
    for thread in /proc/[0-9]*/task/[0-9]*; do
        [[ $({ tr '\0' '\n' <"$thread/environ"; } 2>/dev/null |
            grep -c -x -e "WINEPREFIX=$WINEPREFIX" -e 'FAKETIME=.*') == 2 ]] &&
            kill -9 "${thread##*/}" 2>/dev/null
    done
}
trap 'end_wine; rm -rf "$work"' EXIT
if [[ -z ${WINEPREFIX-} || ! -d $WINEPREFIX/drive_c ]]; then  # .ci/run boots one beforehand
    export WINEPREFIX=$work/wine
    timeout 300 wine wineboot -i >/dev/null 2>&1 || { echo "FAIL: wineboot"; exit 1; }
fi
mkdir "$work/bin" "$work/run"
cp "$windows/wotd.exe" "$windows/wotd-odds.exe" "$windows/wotd-balance.exe" "$work/bin/"
cd "$work/run" || exit 1


# Each program imports the system's own DLLs alone: the C++ runtime and libgcc are linked in.
for program in wotd wotd-odds wotd-balance; do
    dlls=$(x86_64-w64-mingw32-objdump -p "$work/bin/$program.exe" | sed -n 's/^\s*DLL Name: //p' | sort | tr '\n' ' ')
    expect "$program.exe imports only KERNEL32.dll and msvcrt.dll (imports: $dlls)" test "$dlls" = "KERNEL32.dll msvcrt.dll "
done

# run: wotd.exe here, with the seconds before and after it.
run() {
    before=$(date +%s)
    timeout 60 wine "$work/bin/wotd.exe" >out 2>err
    status=$?
    after=$(date +%s)
}

# shown_by_linux: whether out holds, with CR LF, a word that the Linux wotd shows in this
# directory at some second from `before` to `after`.
shown_by_linux() {
    local second word
    for ((second = before; second <= after; second++)); do
        word=$(frozen "$(date -u -d "@$second" '+%Y-%m-%d %H:%M:%S')" "$linux/wotd" |
            sed -n 's/^The word for the day is \(.*\)\.$/\1/p')
        [[ $(od -An -c out) == "$(printf '\r\nThe word for the day is %s.\r\n' "$word" | od -An -c)" ]] &&
            return 0
    done
    echo "  got: $(od -An -c out)"
    return 1
}

cp "$shipped" unusual.lst
run
expect "shipped list: status 0" test "$status" = 0 -a ! -s err
expect "shipped list: the word of that second, in CR LF lines" shown_by_linux

printf 'first\r\n%s\r\nshort\r\nend\032\r\ntail\r\n' "$(printf 'x%.0s' {1..50})" >unusual.lst
run
expect "CR LF, Ctrl-Z, 50 characters: status 0" test "$status" = 0
expect "CR LF, Ctrl-Z, 50 characters: the word of that second" shown_by_linux

rm unusual.lst
cant_read=$'wotd: cannot read word list "unusual.lst": '
run
expect "missing list: status 1, nothing on stdout" test "$status" = 1 -a ! -s out
beside=$(winepath -w "$work/bin/unusual.lst" 2>/dev/null)
expect "missing list: both places named, in a CR LF line" test "$(od -An -c err)" = \
    "$(printf 'wotd: cannot read word list "unusual.lst" or "%s": No such file or directory\r\n' "$beside" | od -An -c)"

mkdir unusual.lst
run
expect "directory: status 1, nothing on stdout" test "$status" = 1 -a ! -s out
expect "directory: the system's reason" test "$(tr -d '\r' <err)" = "${cant_read}Permission denied"
rmdir unusual.lst

: >unusual.lst
run
expect "empty list: status 1" test "$status" = 1 -a ! -s out
expect "empty list: the message" test "$(tr -d '\r' <err)" = 'wotd: word list "unusual.lst" holds no words'
rm unusual.lst

# No list here: the one beside wotd.exe.
printf 'besideword\r\n' >"$work/bin/unusual.lst"
run
expect "list beside the program" test "$(od -An -c out)" = "$(printf '\r\nThe word for the day is BESIDEWORD.\r\n' | od -An -c)"

# At frozen seconds, the word the Linux build shows then, on the shipped list and on sparse
# lists past 2 and 4 GiB, whose sizes a 32-bit one would cut. libfaketime is preloaded into the
# wine client alone. Whatever a client under a frozen clock starts (a wineserver, the session's
# services) keeps that clock and never exits, so the session is started, and kept up until the
# frozen runs are done, by a cmd on the real clock that waits for input.
mkfifo "$work/hold"
wine cmd <"$work/hold" >/dev/null 2>&1 &
exec 9>"$work/hold"
timeout 60 wine cmd /c exit >/dev/null 2>&1  # returns once the session is up
frozen_words() {  # frozen_words PROGRAM...: the program's output at each of a few seconds
    local when
    for when in "2026-01-27 00:00:00" "2026-01-27 00:00:07" "2026-01-27 09:12:31" \
        "2038-01-19 03:14:10" "2106-02-07 06:28:20"; do
        frozen "$when" timeout 60 "$@" | tr -d '\r'
    done
}
for size in 0 $(((2 << 30) + 20000)) $(((4 << 30) + 20000)); do
    cp "$shipped" unusual.lst
    ((size == 0)) || truncate -s "$size" unusual.lst
    expect "wotd.exe at frozen seconds, list of ${size/#0/the shipped} bytes: the Linux words" \
        test "$(frozen_words wine "$work/bin/wotd.exe")" = "$(frozen_words "$linux/wotd")"
done
rm unusual.lst
exec 9>&-  # the waiting cmd reads the end of its input and exits

# Folders and files with names outside the ANSI code page.
far="$work/日本 ж/bin"
mkdir -p "$far"
cp "$work/bin/"*.exe "$far/"
printf 'farword\r\n' >"$far/unusual.lst"
timeout 60 wine "$far/wotd.exe" >out 2>err
expect "list beside a wotd.exe in a non-ANSI folder" test "$(od -An -c out)" = \
    "$(printf '\r\nThe word for the day is FARWORD.\r\n' | od -An -c)"
printf 'kerfuffle\r\nsusurrus\r\ngallimaufry\r\n' >"$far/wörds ж.txt"
(cd "$far" && timeout 60 wine ./wotd-balance.exe -o "list ж.lst" "wörds ж.txt" 2>/dev/null)
"$linux/wotd-balance" "$far/wörds ж.txt" >linux.lst 2>/dev/null
expect "wotd-balance.exe, non-ANSI names for FILE and -o" cmp -s "$far/list ж.lst" linux.lst

timeout 60 wine "$work/bin/wotd-odds.exe" --tsv "$(basename "$shipped")" >/dev/null 2>&1  # a warm start
cp "$shipped" unusual.lst
timeout 60 wine "$work/bin/wotd-odds.exe" --tsv >odds.tsv
expect "wotd-odds --tsv: status 0" test $? = 0
"$linux/wotd-odds" --tsv >linux.tsv
expect "wotd-odds --tsv: the bytes of the Linux build" cmp -s odds.tsv linux.tsv
timeout 60 wine "$work/bin/wotd-odds.exe" >odds.txt
"$linux/wotd-odds" >linux.txt
expect "wotd-odds: the table, the bytes of the Linux build" cmp -s odds.txt linux.txt
timeout 60 wine "$work/bin/wotd-odds.exe" '/?' >help.txt
expect "wotd-odds.exe /? shows the help" grep -q '^Usage: wotd-odds \[OPTION\]\.\.\. \[FILE\]' help.txt
# getopt's own messages name the program as on Linux, not by the path it was run by.
for program in wotd-odds wotd-balance; do
    timeout 60 wine "$work/bin/$program.exe" --bogus >out 2>err
    status=$?
    first=$(tr -d '\r' <err | head -n 1)
    expect "$program.exe --bogus: status 2, named as on Linux ($first)" \
        test "$status" = 2 -a "${first%%: *}" = "$program"
done

# wotd-balance.exe over its own input, written beside it and renamed over it.
printf 'kerfuffle\r\nsusurrus\r\ngallimaufry\r\n' >mine.txt
timeout 60 wine "$work/bin/wotd-balance.exe" -o mine.txt mine.txt 2>/dev/null
expect "wotd-balance.exe -o over its input: status 0" test $? = 0
printf 'kerfuffle\r\nsusurrus\r\ngallimaufry\r\n' | "$linux/wotd-balance" - >linux.lst 2>/dev/null
expect "wotd-balance.exe: the bytes of the Linux build" cmp -s mine.txt linux.lst
# A read-only OUTPUT is replaced and stays read-only, as its mode stays on Linux.
printf 'old\r\n' >ro.lst
timeout 60 wine cmd /c 'attrib +r ro.lst' >/dev/null 2>&1
timeout 60 wine "$work/bin/wotd-balance.exe" -o ro.lst mine.txt 2>/dev/null
expect "wotd-balance.exe -o onto a read-only file: status 0" test $? = 0
expect "wotd-balance.exe -o onto a read-only file: replaced" cmp -s ro.lst linux.lst
expect "wotd-balance.exe -o onto a read-only file: still read-only" \
    test "$(stat -c %A ro.lst | tr -dc w)" = ""
# Temporary files that a killed run may have left, under every name this one could take first.
mkdir stale
(cd stale && seq -f '.wotd-%g-0' 0 4 65532 | xargs touch)
timeout 60 wine "$work/bin/wotd-balance.exe" -o stale/new.lst mine.txt 2>/dev/null
expect "wotd-balance.exe -o beside stale temporary files: status 0" test $? = 0
expect "wotd-balance.exe -o beside stale temporary files: written, nothing more left" \
    test "$(cmp -s stale/new.lst linux.lst && ls -A stale | wc -l)" = 16385
rm -r stale
# Standard output that is the input, as a POSIX shell redirects it: refused, the file unchanged.
cp mine.txt self.txt
timeout 60 wine "$work/bin/wotd-balance.exe" self.txt >>self.txt 2>err
expect "wotd-balance.exe FILE >> FILE: refused" test $? = 1 -a \
    "$(tr -d '\r' <err)" = 'wotd-balance: input file is output file; use -o'
timeout 60 wine "$work/bin/wotd-balance.exe" - <self.txt >>self.txt 2>err
expect "wotd-balance.exe - < FILE >> FILE: refused" test $? = 1 -a \
    "$(tr -d '\r' <err)" = 'wotd-balance: input file is output file; use -o'

expect "wotd-balance.exe over its own input: unchanged" cmp -s self.txt mine.txt
# wotd-odds.exe reading CR LF lines from standard input.
timeout 60 wine "$work/bin/wotd-odds.exe" --tsv - <mine.txt >odds-in.tsv 2>/dev/null
"$linux/wotd-odds" --tsv - <mine.txt >linux-in.tsv
expect "wotd-odds.exe --tsv - on CR LF input: the Linux rows" cmp -s odds-in.tsv linux-in.tsv
mkdir adir
timeout 60 wine "$work/bin/wotd-balance.exe" -o adir mine.txt >out 2>err
expect "wotd-balance.exe -o onto a folder: refused" test $? = 1 -a \
    "$(tr -d '\r' <err)" = 'wotd-balance: cannot write "adir": Is a directory'
rmdir adir
# Windows' devices, by any of their names, are written into as /dev/null is on Linux.
for device in nul NUL nul.txt '\\.\nul'; do
    timeout 60 wine "$work/bin/wotd-balance.exe" -o "$device" mine.txt >out 2>err
    expect "wotd-balance.exe -o $device: written into the device, status 0 ($(tr -d '\r' <err | head -c 200))" \
        test $? = 0 -a "$(grep -c 'cannot write' err)" = 0
done
expect "wotd-balance.exe -o nul: no file made, nothing left" test -z "$(ls -A | grep -i '^nul\|^\.wotd')"
# Standard output is binary: a list written there is the same bytes as on Linux.
timeout 60 wine "$work/bin/wotd-balance.exe" "$(winepath -w "$shipped" 2>/dev/null)" >stdout.lst 2>report
"$linux/wotd-balance" "$shipped" >linux-stdout.lst 2>linux-report
expect "wotd-balance.exe > FILE: the bytes of the Linux build" cmp -s stdout.lst linux-stdout.lst
expect "wotd-balance.exe > FILE: the report of the Linux build" cmp -s <(tr -d '\r' <report) linux-report

# The download: the programs, the list, the licence and a README with CR LF line ends.
(cd "$windows" && cpack -G ZIP -B "$work/zip" >/dev/null)
expect "zip: built, named for win64" test -n "$(compgen -G "$work/zip/wotd-*-win64.zip")"
python3 - "$work"/zip/wotd-*-win64.zip >zip.txt <<'PY'
import sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
print(*sorted(name.split("/", 1)[1] for name in archive.namelist() if not name.endswith("/")))
for text in ("README.txt", "LICENSE.txt"):
    name = next(name for name in archive.namelist() if name.endswith(text))
    content = archive.read(name)
    print(text, "crlf" if content.count(b"\n") == content.count(b"\r\n") > 0 else "not crlf")
PY
expect "zip: contents" test "$(head -n 1 zip.txt)" = "LICENSE.txt README.txt unusual.lst wotd-balance.exe wotd-odds.exe wotd.exe"
expect "zip: README.txt and LICENSE.txt in CR LF lines" \
    test "$(tail -n 2 zip.txt)" = $'README.txt crlf\nLICENSE.txt crlf'

finish
