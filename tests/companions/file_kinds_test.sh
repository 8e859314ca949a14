#!/usr/bin/env bash
# Every kind of input and output the companions meet. Input: a regular file, a FIFO whose
# writer comes late, process substitution, /dev/stdin on a pipe, and - , for both companions.
# wotd-balance -o: a regular file, a read-only one, a symbolic link, a dangling one, a
# character device, a FIFO, a directory, names that end in a slash, an empty one, a 250-byte
# name, a current directory deeper than 4,096 bytes and a directory it cannot write in;
# each step of the replacement made to fail in turn; and signals at random moments.
set -u
source "$(dirname "$0")/../expect.sh"
balance=$(realpath "$1")
odds=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cd "$work" || exit 1
export ASAN_OPTIONS=verify_asan_link_order=0
# LeakSanitizer cannot run under strace, which the fault tests below use.


printf 'kerfuffle\r\nsusurrus\r\ngallimaufry\r\n' >words.txt
"$balance" words.txt >expected.lst 2>/dev/null
"$odds" --tsv words.txt >expected.tsv

# in_kind KIND PROGRAM ARGS...: runs PROGRAM ARGS... INPUT with words.txt as an input of KIND.
in_kind() {
    local kind=$1
    shift
    case $kind in
        file) "$@" words.txt ;;
        late-fifo)
            rm -f fifo && mkfifo fifo
            (sleep 0.3 && cat words.txt >fifo) &
            "$@" fifo
            wait ;;
        process-substitution) "$@" <(cat words.txt) ;;
        dev-stdin) cat words.txt | "$@" /dev/stdin ;;
        dash) cat words.txt | "$@" - ;;
    esac
}
for kind in file late-fifo process-substitution dev-stdin dash; do
    timeout 20 bash -c "$(declare -f in_kind); in_kind $kind \"$odds\" --tsv" >out 2>err
    expect "wotd-odds reads a $kind to its end" cmp -s out expected.tsv
    expect "wotd-odds on a $kind: nothing on standard error" test ! -s err
    timeout 20 bash -c "$(declare -f in_kind); in_kind $kind \"$balance\"" >out 2>err
    expect "wotd-balance reads a $kind to its end" cmp -s out expected.lst
done

# Standard output closed, or the input itself through -.
"$balance" words.txt >&- 2>err
expect "standard output closed: said so" test $? = 1 -a "$(cat err)" = 'wotd-balance: cannot write: Bad file descriptor'
"$balance" words.txt >/dev/null 2>/dev/full
expect "the report cannot be written: status 1" test $? = 1
cp words.txt own.txt
"$balance" - <own.txt >>own.txt 2>err
expect "- that is standard output too: refused" test $? = 1 -a "$(cat err)" = 'wotd-balance: input file is output file; use -o'
expect "- that is standard output too: untouched" cmp -s own.txt words.txt

# to_output TARGET: wotd-balance -o TARGET words.txt, its status and standard error.
to_output() { "$balance" -o "$1" words.txt >out 2>err; status=$?; }
leftovers() { find "$1" -maxdepth 1 -name '.wotd-*' | wc -l; }

printf 'old\n' >plain.lst
chmod 640 plain.lst
to_output plain.lst
expect "regular file: replaced" test "$status" = 0 -a "$(cmp -s plain.lst expected.lst && echo same)" = same
expect "regular file: mode kept" test "$(stat -c %a plain.lst)" = 640
rm plain.lst
(umask 027 && "$balance" -o new.lst words.txt 2>/dev/null)
expect "new file: the usual mode under the umask" test "$(stat -c %a new.lst)" = 640
printf 'old\n' >readonly.lst
chmod 444 readonly.lst
to_output readonly.lst
expect "read-only file: replaced, still read-only" test "$status" = 0 -a "$(stat -c %a readonly.lst)" = 444 -a \
    "$(cmp -s readonly.lst expected.lst && echo same)" = same
mkdir -p sub && printf 'old\n' >sub/target.lst && ln -s sub/target.lst link.lst
to_output link.lst
expect "symbolic link: still a link" test -L link.lst
expect "symbolic link: its target replaced" cmp -s sub/target.lst expected.lst
expect "symbolic link: nothing left beside the target" test "$(leftovers sub)" = 0
ln -s sub/missing.lst dangling.lst
to_output dangling.lst
expect "dangling link: still a link, its target created" test -L dangling.lst -a -f sub/missing.lst
expect "dangling link: the list" cmp -s sub/missing.lst expected.lst
# A relative link in another directory points from its own directory, not from the current one.
mkdir -p other && printf 'old\n' >other/target.lst && ln -s target.lst other/link.lst
to_output other/link.lst
expect "link in another directory: still a link" test -L other/link.lst
expect "link in another directory: its target replaced" cmp -s other/target.lst expected.lst
expect "link in another directory: nothing made here" test ! -e target.lst
# A character device of the test's own (a twin of /dev/null) where it may make one: as root a
# broken -o could replace even /dev/null.
device=/dev/null
[[ $(id -u) == 0 ]] && mknod -m 666 "$work/null" c 1 3 2>/dev/null && device=$work/null
to_output "$device"
expect "character device: written into, left a device" test "$status" = 0 -a -c "$device"
mkfifo out.fifo
timeout 10 cat out.fifo >from.fifo &
to_output out.fifo
wait
expect "FIFO: written through, left a FIFO" test "$status" = 0 -a -p out.fifo
expect "FIFO: the list came out of it" cmp -s from.fifo expected.lst
mkdir adir
to_output adir
expect "directory: refused" test "$status" = 1 -a "$(cat err)" = 'wotd-balance: cannot write "adir": Is a directory'
# A name that ends in a slash names a directory, as the shell and cp take it: where there is
# none, nothing is written, neither over the file without the slash nor as a new one; and no
# file has an empty name.
printf 'old\n' >kept.lst
for name in kept.lst/ fresh.lst/ kept.lst//; do
    to_output "$name"
    expect "$name: refused" test "$status" = 1 -a "$(cat err)" = "wotd-balance: cannot write \"$name\": Not a directory"
done
expect "a trailing slash: the file without it untouched, none made" test "$(cat kept.lst)" = old -a ! -e fresh.lst
"$odds" --svg=kept.lst/ words.txt >out 2>err
expect "--svg=kept.lst/: refused, nothing drawn" test $? = 1 -a "$(cat kept.lst)" = old -a \
    "$(cat err)" = 'wotd-odds: will not draw the picture over "kept.lst/": cannot look at it: Not a directory'
to_output adir/
expect "adir/: a directory, refused as one" test "$status" = 1 -a "$(cat err)" = 'wotd-balance: cannot write "adir/": Is a directory'
to_output ""
expect "an empty name: refused" test "$status" = 1 -a "$(cat err)" = 'wotd-balance: cannot write "": No such file or directory'
# A current directory deeper than getcwd's usual 4,096 bytes.
deep=$(printf 'd%.0s' {1..200})
(for _ in {1..25}; do mkdir "$deep" && cd "$deep" || exit 1; done
    "$balance" -o deep.lst "$work/words.txt" 2>"$work/err" && cmp -s deep.lst "$work/expected.lst" &&
    "$odds" --svg=deep.svg deep.lst >/dev/null 2>>"$work/err" && test -s deep.svg)
status=$?
expect "a current directory 5,000 bytes deep: written ($(head -c 200 err))" test "$status" = 0
rm -rf "$deep"
long=$(printf 'n%.0s' {1..250})
to_output "$long"
expect "a 250-byte name: written" test "$status" = 0 -a "$(cmp -s "$long" expected.lst && echo same)" = same
rm -f "$long"
mkdir locked && printf 'old\n' >locked/list.lst && chmod 555 locked && chmod 666 locked/list.lst
if [[ $(id -u) == 0 ]]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups "$balance" -o locked/list.lst words.txt >out 2>err
else
    "$balance" -o locked/list.lst words.txt >out 2>err
fi
status=$?
expect "directory not writable: status 1, said where" test "$status" = 1 -a "$(cat err)" = \
    'wotd-balance: cannot write "locked/list.lst": cannot create a temporary file in "locked": Permission denied'
expect "directory not writable: the file untouched" test "$(cat locked/list.lst)" = old
chmod 755 locked
expect "nothing left behind by any of them" test "$(leftovers .)" = 0

# The names of open descriptors are written into as the shell opened them: appended to, into a
# pipe, never renamed over the file they lead to.
printf 'log\n' >log.txt
"$balance" -o /dev/stdout words.txt >>log.txt 2>err
expect "-o /dev/stdout appended to: the log kept, the list after it" test $? = 0 -a \
    "$(head -c 4 log.txt)" = log -a "$(tail -c +5 log.txt | cmp -s - expected.lst && echo same)" = same
# However standard output is spelt, it is the descriptor: decided by where the name leads.
ln -s /dev/stdout stdout-link
mkdir -p spelt && ln -s ../stdout-link spelt/link
for name in /dev/stdout /dev//stdout /dev/./stdout //dev/stdout /dev/../dev/stdout /dev/fd/1 \
    /dev/fd//1 /dev/fd/./1 /proc/self/fd/1 /proc/thread-self/fd/1 /proc/self/task/../fd/1 \
    stdout-link spelt/link ./spelt/../stdout-link PID; do
    printf 'log\n' >log.txt
    # PID: the process's own number, which only the process itself knows.
    if [[ $name == PID ]]; then
        name='/proc/$$/fd/1'
        bash -c "exec \"$balance\" -o $name words.txt" >>log.txt 2>err
    else
        "$balance" -o "$name" words.txt >>log.txt 2>err
    fi
    expect "-o $name appended to: the log kept, the list after it" test $? = 0 -a \
        "$(head -c 4 log.txt)" = log -a "$(tail -c +5 log.txt | cmp -s - expected.lst && echo same)" = same
    [[ $name == */\$\$/* ]] && continue
    "$balance" -o "$name" words.txt 2>err | cat >out
    expect "-o $name into a pipe: the list" test "${PIPESTATUS[0]}" = 0 -a \
        "$(cmp -s out expected.lst && echo same)" = same
done
expect "no spelling of standard output replaced the log" test -f log.txt -a ! -L log.txt
expect "a name under a descriptor: refused" test "$("$balance" -o /dev/stdout/x words.txt 2>&1 >/dev/null)" = \
    'wotd-balance: cannot write "/dev/stdout/x": following its name: Not a directory'

# Output appended to the input, by any route: refused, the input untouched.
while IFS='|' read -r what command; do
    cp words.txt own.txt
    bash -c "$command" >out 2>err
    expect "$what: status 1" test $? = 1
    expect "$what: said so" grep -q 'input file is output file\|it is the list being counted' err
    expect "$what: the input untouched" cmp -s own.txt words.txt
done <<TABLE
wotd-balance, standard output|"$balance" own.txt >>own.txt
wotd-balance -o /dev/stdout|"$balance" -o /dev/stdout own.txt >>own.txt
wotd-balance -o /dev//stdout|"$balance" -o /dev//stdout own.txt >>own.txt
wotd-balance -o /dev/fd/3|"$balance" -o /dev/fd/3 own.txt 3>>own.txt
wotd-balance -o through a link to /dev/stdout|"$balance" -o stdout-link own.txt >>own.txt
wotd-balance - -o /dev/stdout|"$balance" -o /dev/stdout - <own.txt >>own.txt
wotd-odds, its table|"$odds" own.txt >>own.txt
wotd-odds --svg=/dev/stdout|"$odds" --svg=/dev/stdout own.txt >>own.txt
wotd-odds --svg=/proc/self/fd/4|"$odds" --svg=/proc/self/fd/4 --tsv own.txt 4>>own.txt
TABLE
# The same device on both sides (a terminal, /dev/null) is no file to guard.
"$balance" - </dev/null >/dev/null 2>err
expect "the same device in and out: read, not refused" test "$(cat err)" = \
    'wotd-balance: (standard input): holds no words'
for name in /dev/fd/3 /proc/self/fd/3; do
    printf 'log\n' >log.txt
    "$balance" -o "$name" words.txt 3>>log.txt 2>err
    expect "-o $name: written into descriptor 3" test $? = 0 -a \
        "$(tail -c +5 log.txt | cmp -s - expected.lst && echo same)" = same
done
# From the root directory, a relative name for a descriptor: proc/self/fd/3.
printf 'log\n' >log.txt
(cd / && "$balance" -o proc/self/fd/3 "$OLDPWD/words.txt" 3>>"$OLDPWD/log.txt" 2>/dev/null)
expect "-o proc/self/fd/3 from the root: written into descriptor 3" test $? = 0 -a \
    "$(tail -c +5 log.txt | cmp -s - expected.lst && echo same)" = same
# A name whose directory is missing, or runs through a file: nothing made of its first part.
"$balance" -o nodir/new.lst words.txt 2>err
expect "-o nodir/new.lst: refused, nothing made" test $? = 1 -a ! -e nodir -a "$(cat err)" = \
    'wotd-balance: cannot write "nodir/new.lst": cannot create a temporary file in "nodir": No such file or directory'
"$balance" -o words.txt/new.lst words.txt 2>err
expect "-o words.txt/new.lst: refused" test $? = 1 -a "$(cat err)" = \
    'wotd-balance: cannot write "words.txt/new.lst": following its name: Not a directory'
"$balance" -o /dev/fd/7 words.txt 2>err
expect "-o a descriptor not open: refused" test $? = 1 -a \
    "$(cat err)" = 'wotd-balance: cannot write "/dev/fd/7": Bad file descriptor'

# wotd-odds --svg draws over a picture, never over a list or anything else that is not one.
# A list of its own, so that one drawn over spoils no other check.
cp words.txt counted.lst
"$odds" --svg=reference.svg counted.lst >/dev/null
expect "the picture is well-formed XML" xmllint --noout reference.svg
cp words.txt unusual.lst && cp words.txt mine.lst && ln -s mine.lst mine-link.lst
printf '<svg xmlns="http://www.w3.org/2000/svg"></svg>\n' >old.svg
printf '\xEF\xBB\xBF\n<?xml version="1.0"?>\n<svg/>\n' >marked.svg
: >empty.svg
printf 'not a picture\n' >notes.txt
# Files that open as XML does but are no picture, and pictures that open otherwise than most.
printf '<?xml version="1.0"?>\n<!DOCTYPE html>\n<html xmlns="http://www.w3.org/1999/xhtml"><svg/></html>\n' >page.xhtml
printf '<!-- a page -->\n<html><body><svg></svg></body></html>\n' >page.html
printf '<?xml version="1.0"?>\n<project><svg/></project>\n' >pom.xml
printf '<?xml version="1.0"?>\n<?xml-stylesheet href="s.css"?>\n<rss version="2.0"/>\n' >feed.rss
printf '<?xml version="1.0"?>\n<!-- <svg> -->\n' >no-root.svg
printf '<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "svg11.dtd" [ <!ENTITY a "<html>"> ]>\n<svg/>\n' >doctype.svg
printf '<?xml version="1.0"?>\n<!-- made by hand -->\n<?pi x?>\n<svg:svg xmlns:svg="http://www.w3.org/2000/svg"/>\n' >prefixed.svg
{ printf '<!-- '; head -c 70000 /dev/zero | tr '\0' x; printf ' -->\n<svg/>\n'; } >long-comment.svg
# Blank for the first 64 KiB, then a list; a root whose name the 64 KiB cut; a text that opens
# like a tag; a picture in UTF-16; quotes in a doctype's comment; blanks alone.
{ head -c 65536 /dev/zero | tr '\0' ' '; printf 'kerfuffle\r\n'; } >blank-start.txt
{ printf '<!-- '; head -c 65522 /dev/zero | tr '\0' x; printf ' -->\n<svg'; printf 'x/>\n'; } >cut-name.svg
printf '<svg is the tag a picture opens with\n' >about-svg.txt
printf '\xFF\xFE' >utf16.svg && printf '<?xml version="1.0" encoding="UTF-16"?>\n<svg xmlns="http://www.w3.org/2000/svg"/>\n' |
    iconv -f UTF-8 -t UTF-16LE >>utf16.svg
printf '<!DOCTYPE svg [ <!-- the author'"'"'s own [note] --> ]>\n<svg/>\n' >doctype-comment.svg
printf '  \n\t\n' >blanks.svg
refused='wotd-odds: will not draw the picture over'
while IFS='|' read -r what target arguments status message; do
    # "=NAME" is the option's value in the same word, " NAME" in the next.
    file=${target#[= ]}
    [[ -e $file ]] && cp "$file" before.bytes
    # shellcheck disable=SC2086 # the option and the arguments are words of the table
    "$odds" --svg$target $arguments <counted.lst >out 2>err
    got=$?
    target=$file
    expect "--svg over $what: status $status" test "$got" = "$status"
    if [[ $status == 0 ]]; then
        expect "--svg over $what: the picture" cmp -s "$target" reference.svg
    else
        expect "--svg over $what: said so" test "$(cat err)" = "$refused \"$target\": $message"
        expect "--svg over $what: untouched" cmp -s "$target" before.bytes
        expect "--svg over $what: nothing on standard output" test ! -s out
    fi
    rm -f before.bytes
done <<'TABLE'
another list, named where the picture was meant| mine.lst||1|it is not an SVG picture
the list being counted|=counted.lst|counted.lst|1|it is the list being counted
the list being counted, through a link|=mine-link.lst|mine.lst|1|it is the list being counted
the list being counted, as standard input|=counted.lst|-|1|it is the list being counted
a text file|=notes.txt|counted.lst|1|it is not an SVG picture
an XHTML page|=page.xhtml|counted.lst|1|it is not an SVG picture
an HTML page that opens with a comment|=page.html|counted.lst|1|it is not an SVG picture
a pom.xml|=pom.xml|counted.lst|1|it is not an SVG picture
an RSS feed|=feed.rss|counted.lst|1|it is not an SVG picture
XML with no root element|=no-root.svg|counted.lst|1|it is not an SVG picture
a root past the first 64 KiB|=long-comment.svg|counted.lst|1|it is not an SVG picture
a file blank in its first 64 KiB, then a list|=blank-start.txt|counted.lst|1|it is not an SVG picture
a root whose name the first 64 KiB cut|=cut-name.svg|counted.lst|1|it is not an SVG picture
a text that opens like a tag|=about-svg.txt|counted.lst|1|it is not an SVG picture
a picture|=old.svg|counted.lst|0|
a picture that opens with its doctype|=doctype.svg|counted.lst|0|
a picture after comments and instructions, its root prefixed|=prefixed.svg|counted.lst|0|
a picture with a byte-order mark|=marked.svg|counted.lst|0|
an empty file|=empty.svg|counted.lst|0|
a file of blanks alone|=blanks.svg|counted.lst|0|
a picture in UTF-16|=utf16.svg|counted.lst|0|
a picture whose doctype holds a comment with quotes|=doctype-comment.svg|counted.lst|0|
a new name|=new.svg|counted.lst|0|
TABLE
rm -f unusual.lst

# The picture replaces only what was looked at. The list comes through a FIFO, written once the
# picture's name has been looked at (wotd-odds holds it open from then on), and in between
# another file takes the name's place: nothing is written, what took the place is kept.
swapped() {  # swapped BEFORE AFTER: what stands at pic.svg when looked at, and once counted
    rm -f pic.svg list.fifo && mkfifo list.fifo
    if [[ $1 != none ]]; then cp "$1" pic.svg; fi
    "$odds" --svg=pic.svg list.fifo >out 2>err &
    local pid=$!
    exec 8>list.fifo
    for _ in {1..200}; do
        { [[ $1 == none ]] || ls -l /proc/$pid/fd 2>/dev/null | grep -q 'pic\.svg$'; } && break
        sleep 0.05
    done
    [[ $1 == none ]] && sleep 0.2  # nothing to hold: a pause for the look
    if [[ $2 != same ]]; then cp "$2" pic.new && mv pic.new pic.svg; fi
    cat words.txt >&8
    exec 8>&-
    wait "$pid"
}
swapped old.svg notes.txt
expect "a picture swapped for a text file while counted: refused" test $? = 1 -a \
    "$(cat err)" = 'wotd-odds: did not write "pic.svg": another file took its place after it was looked at'
expect "a picture swapped for a text file while counted: the text file kept" cmp -s pic.svg notes.txt
swapped old.svg old.svg
expect "a picture swapped for another picture: refused, that one kept" test $? = 1 -a \
    "$(cat pic.svg)" = "$(cat old.svg)"
swapped none notes.txt
expect "a text file made at a new name while counted: refused, kept" test $? = 1 -a \
    "$(cmp -s pic.svg notes.txt && echo same)" = same
swapped old.svg same
expect "a picture left as it was: drawn over" test $? = 0 -a "$(grep -c 'list.fifo: how often' pic.svg)" -ge 1
expect "nothing left beside the picture" test "$(leftovers .)" = 0
rm -f pic.svg list.fifo
printf 'log\n' >log.txt
"$odds" --svg=/dev/stdout --tsv counted.lst >>log.txt 2>err
expect "--svg=/dev/stdout appended to: the log kept, then the picture and the rows" test $? = 0 -a \
    "$(head -c 4 log.txt)" = log -a \
    "$(tail -c +5 log.txt | cmp -s - <(cat reference.svg expected.tsv) && echo same)" = same

# Owner and group: root keeps another user's; otherwise the file becomes the writer's.
if [[ $(id -u) == 0 ]]; then
    printf 'old\n' >theirs.lst && chown 65534:65534 theirs.lst
    to_output theirs.lst
    expect "root keeps the owner and group" test "$(stat -c %u:%g theirs.lst)" = 65534:65534
fi

# Each step of the replacement made to fail in turn: status 1, the step named, OUTPUT as it
# was, in bytes and in mode, and nothing left beside it.
if command -v strace >/dev/null; then
    inject() {  # inject NAME SYSCALL WHEN STEP
        printf 'old\n' >fault.lst
        chmod 604 fault.lst
        ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 timeout 20 strace -f -o /dev/null \
            -e trace="$2" -e inject="$2":error=EIO:when="$3" "$balance" -o fault.lst words.txt >out 2>err
        status=$?
        expect "$1 fails: status 1" test "$status" = 1
        expect "$1 fails: the step named ($(cat err))" test "$(cat err)" = \
            "wotd-balance: cannot write \"fault.lst\": $4: Input/output error"
        expect "$1 fails: OUTPUT keeps its bytes and mode" test "$(cat fault.lst)" = old -a \
            "$(stat -c %a fault.lst)" = 604
        expect "$1 fails: nothing left beside it" test "$(leftovers .)" = 0
    }
    # Creating it fails in a directory it cannot write in, above. Where the file system cannot
    # make a file without a name, a named one serves.
    printf 'old\n' >fault.lst
    ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 timeout 20 strace -f -o trace.txt -P . -e trace=openat \
        -e inject=openat:error=EOPNOTSUPP:when=1 "$balance" -o fault.lst words.txt >out 2>/dev/null
    expect "no unnamed files: replaced all the same" test $? = 0 -a \
        "$(cmp -s fault.lst expected.lst && echo same)" = same -a "$(leftovers .)" = 0
    expect "no unnamed files: it was the unnamed file that was refused" \
        grep -q 'O_TMPFILE.*INJECTED' trace.txt
    inject "the write" write 1 writing
    inject "the mode" fchmod 1 'keeping its mode'
    inject "the flush" fsync 1 'flushing it to the disk'
    inject "naming it" linkat 1 'naming the new file in "."'
    # The C library renames by whichever call the machine has: rename on x86, renameat on
    # arm64, renameat2 on riscv64.
    inject "the rename" '/^rename(at2?)?$' 1 'renaming it into place'
    printf 'old\n' >fault.lst
    ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 timeout 20 strace -f -o /dev/null -e trace=fsync -e inject=fsync:error=EIO:when=2 \
        "$balance" -o fault.lst words.txt >out 2>err
    expect "the directory's sync fails: said, after the file is in place" test $? = 1 -a \
        "$(cat err)" = 'wotd-balance: replaced "fault.lst", but could not sync its directory: Input/output error'
    expect "the directory's sync fails: the list is in place" cmp -s fault.lst expected.lst
    # The directory is synced after the rename, in that order.
    ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 timeout 20 strace -f -o trace.txt -e trace='/^(rename(at2?)?|fsync)$' \
        "$balance" -o fault.lst words.txt 2>/dev/null
    expect "the file is flushed, renamed, then its directory synced" test \
        "$(sed -n 's/^[0-9]* *\(rename\|fsync\)[a-z0-9]*(.*/\1/p' trace.txt | tr '\n' ' ')" = "fsync rename fsync "
    rm -f trace.txt
    # A signal in the moment the new file has a name and is not yet renamed (held there by
    # strace) waits until the rename is done: the new list is in place, nothing beside it.
    for signal in INT TERM HUP; do
        printf 'old\n' >held.lst
        ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 strace -f -o /dev/null -e trace=linkat -e inject=linkat:delay_exit=400000 \
            "$balance" -o held.lst words.txt 2>/dev/null &
        tracer=$!
        # Up to 10 s for the new file to appear: a loaded machine may be slow to get there.
        for ((i = 0; i < 500; i++)); do
            [[ $(leftovers .) != 0 ]] && break
            sleep 0.02
        done
        kill -s "$signal" "$(pgrep -P "$tracer")" 2>/dev/null
        wait "$tracer" 2>/dev/null
        expect "SIG$signal while the new file is named: the list in place" cmp -s held.lst expected.lst
        expect "SIG$signal while the new file is named: nothing left" test "$(leftovers .)" = 0
    done
fi

# running PID PROGRAM: waits, up to 20 s, until the background job PID has become PROGRAM
# (or has already ended); fails when it has not.
running() {
    local state i
    for ((i = 0; i < 1000; i++)); do
        [[ $(readlink "/proc/$1/exe" 2>/dev/null) == "$2" ]] && return 0
        state=$(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "/proc/$1/status" 2>/dev/null)
        [[ -z $state || $state == Z ]] && return 0
        sleep 0.02
    done
    return 1
}

# Signals at random moments of -o: OUTPUT is the old list or the new one, whole, and nothing
# is left beside it. Bounded: 60 runs, each of them a fraction of a second.
big=$(mktemp -p "$work" words.XXXXXX)
for ((i = 0; i < 2000; i++)); do printf 'w%05dxyz\n' "$i"; done >"$big"
"$balance" "$big" >big.lst 2>/dev/null
printf 'old\n' >sig.lst
for ((run = 0; run < 60; run++)); do
    signal=$([[ $((run % 2)) == 0 ]] && echo INT || echo TERM)
    "$balance" -o sig.lst "$big" 2>/dev/null &
    # Signalled before it runs the program, the forked shell would run this script's EXIT trap.
    running "$!" "$balance" || { expect "run $run: wotd-balance started" false; break; }
    sleep "0.0$((RANDOM % 10))"
    kill -s "$signal" $! 2>/dev/null
    wait $! 2>/dev/null
    if ! { [[ $(cat sig.lst) == old ]] || cmp -s sig.lst big.lst; }; then
        expect "after SIG$signal in run $run, the list is whole" false
        break
    fi
    [[ $(leftovers .) == 0 ]] || { expect "after SIG$signal in run $run, nothing left" false; break; }
done
expect "signals during -o leave a whole list and nothing beside it" test "$(leftovers .)" = 0

finish
