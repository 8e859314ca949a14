#!/usr/bin/env bash
# wotd-define against small dictionaries of invented words, in WordNet's and GCIDE's formats,
# which tests/define/make_dictionaries.py writes: the exact text of a meaning, WordNet's base forms,
# GCIDE's markup taken out, words that are not there, bad words, bad dictionaries, the word
# for the day; then, where Debian's dictionaries are installed, a few real words, and that a
# lookup reads a few blocks of them, not the files.
set -u
source "$(dirname "$0")/../expect.sh"
define=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export ASAN_OPTIONS=verify_asan_link_order=0
unset COLUMNS
source "$source_dir/tests/frozen_clock.sh"
python3 "$source_dir/tests/define/make_dictionaries.py" "$work" || { echo "FAIL: fixtures"; exit 1; }

# run ARGS...: wotd-define on the invented dictionaries, bounded in time.
run() {
    timeout 20 "$define" --wordnet "$work/wordnet" --gcide "$work/gcide" "$@" >out 2>err
    status=$?
}
# means NAME EXPECTED ARGS...: the exact output, status 0, nothing on standard error.
means() {
    local name=$1 expected=$2
    shift 2
    run "$@"
    expect "$name: status 0, nothing on standard error ($(head -c 200 err))" test "$status" = 0 -a ! -s err
    expect "$name: the text" test "$(cat out)" = "$expected"
}

glimmerwick='glimmerwick (noun)
   1. a small lamp that flickers; "the glimmerwick guttered"
   2. a person who shines only briefly
(WordNet 3.0)'
means "a noun with two senses" "$glimmerwick" glimmerwick
means "in capitals, as wotd shows it" "$glimmerwick" GLIMMERWICK
means "a regular plural" "${glimmerwick/(noun)/(noun), the base form of glimmerwicks}" glimmerwicks
means "an irregular plural, from the exceptions" \
    "${glimmerwick/(noun)/(noun), the base form of glimmerwicken}" glimmerwicken
frobnicate='frobnicate (verb)
   1. twiddle a thing until it works; "she frobnicated the knob"
(WordNet 3.0)'
means "a verb, from its exceptions" "${frobnicate/(verb)/(verb), the base form of frobnicaught}" \
    frobnicaught
means "a verb, by its -ing" "${frobnicate/(verb)/(verb), the base form of frobnicating}" \
    frobnicating
means "synonyms: the synset's other words, once each, none WordNet marks offensive in a sense of its own" \
    'dimwhistle (noun)
   1. a silly person
      synonyms: noodlehead, twizzle
(WordNet 3.0)' dimwhistle
# A synonym whose synset elsewhere cannot be read is kept off the card, as a marked one is.
{ cat wordnet/index.adj; echo "noodlehead a 1 0 1 0 00000099  "; } | LC_ALL=C sort >index &&
    mv index wordnet/index.adj
means "a synonym whose other synset is not where its index says: not shown" 'dimwhistle (noun)
   1. a silly person
      synonyms: twizzle
(WordNet 3.0)' dimwhistle
python3 "$source_dir/tests/define/make_dictionaries.py" "$work"
means "an adjective, pronounced as its GCIDE entry says" 'blorp′ish
blorpish (adjective)
   1. somewhat like a blorp
(WordNet 3.0)' blorpish
means "no example that holds a marked word, WordNet's or our own, and no such synonym" 'diddlewick (noun)
   1. a small cheat; "a fair diddlewick"
(WordNet 3.0)' diddlewick
means "pronunciations that differ by part of speech, each with its parts" 'snazz (snăz), v. i., n.; snazz (snāz), n.
snazz (verb)
   1. to shine a little
(WordNet 3.0)' snazz
means "a pronunciation that is the bare word is no line of its own" 'snorkelberry (noun)
   1. a berry found under water
(WordNet 3.0)' snorkelberry
means "GCIDE, for a word WordNet lacks: syllables, stress, respelling, etymology apart, braces, tags gone, the author kept" \
    "Quib′ble·naut (kwíb′b'l·nät), n.
   [Invented, from quibble + -naut.]
   One who sails on quibbles; a pedant at sea. [R.]
   A quibblenaut of the first water. —J. Doe, Sea Tales.
(GCIDE)" quibblenaut
means "GCIDE: senses it numbers itself, an accent code" 'Zeph′yr·ine, a.
   1. Like a west wind; gentle. Étude
   2. (Bot.) Light as air.
(GCIDE)' Zephyrine
COLUMNS=4 means "COLUMNS=4: never under 10 columns; a word longer than a line broken where it ends" \
    'Zeph′yr·in
  e, a.
   1. Like
     a
     west
     wind;
     gentl
     e.
     Étude
   2.
     (Bot.
     )
     Light
     as
     air.
(GCIDE)' Zephyrine
COLUMNS=30 means "COLUMNS=30: lines of at most 29 columns, each paragraph's wrapped lines further in" \
    "Quib′ble·naut (kwíb′b'l·nät),
  n.
   [Invented, from quibble +
     -naut.]
   One who sails on quibbles;
     a pedant at sea. [R.]
   A quibblenaut of the first
     water. —J. Doe, Sea
     Tales.
(GCIDE)" quibblenaut
COLUMNS=3x means "COLUMNS that is no number: 79 columns" "$(printf '%s\n' "Quib′ble·naut (kwíb′b'l·nät), n." \
    "   [Invented, from quibble + -naut.]" "   One who sails on quibbles; a pedant at sea. [R.]" \
    "   A quibblenaut of the first water. —J. Doe, Sea Tales." "(GCIDE)")" quibblenaut
means "GCIDE: an entry the index gives for a word it does not head says so" 'Snor′-kel-wump″, n., the entry GCIDE gives for kelwump
   A bird that snorkels. [Prov. Eng.]
(GCIDE)' kelwump
means "GCIDE: an entry that only names another, where its meaning is" 'Glor′pal, a. [R.]
   [See Blorpish.]
(GCIDE)' glorpal
means "GCIDE: a headword with hyphens, indexed under two casings, shown once" 'Snor′-kel-wump″, n.
   A bird that snorkels. [Prov. Eng.]
(GCIDE)' snorkelwump
# WordNet's base forms, as wn finds them: the word itself, every base form its exception list
# gives (none other where it gives the word itself), else the first suffix rule's, before -ful
# too, and for a phrase's words, where the base is a lemma of its own (court, not wuzzle); no
# rule for two letters or a noun in -ss; separators in each other's place; the capitals the
# senses write the lemma with, where all write it alike (a peer's Glimmer and a faint
# glimmer do not). The headings, in order, written by hand.
while IFS='|' read -r word headings; do
    run -- "$word"
    got=$(grep -E '^[^ ].* \((noun|verb|adjective|adverb)\)' out | paste -sd '|')
    expect "base forms of \"$word\": $headings ($got)" test "$got" = "$headings"
done <<'TABLE'
glimmerwicks|glimmerwick (noun), the base form of glimmerwicks
flonges|flong (noun), the base form of flonges|flonx (noun), the base form of flonges
quaster|quaster (noun)
qs
plonkuss
handwupsful|handwupful (noun), the base form of handwupsful
zib zab|zib-zab (noun)
wuzzle-fop|wuzzle fop (noun)
back-flim|backflim (verb)
courts flimsy|court flimsy (noun), the base form of courts flimsy
wuzzles fop
snazzes|snazze (verb), the base form of snazzes
lord glimmer|Lord Glimmer (noun)
glimmers|glimmer (noun), the base form of glimmers
TABLE

means "several words, a blank line between" "$glimmerwick

$frobnicate" glimmerwick frobnicate
run --wordnet "$work/wordnet" --gcide "$work/gcide" -- glimmerwick
expect "a narrow terminal is not assumed off one" test "$(awk 'length > 79' out | wc -l)" = 0

# Not there: one line each, the others still defined, status 1.
run glimmerwick nonesuch frobnicate
expect "a missing word: status 1" test "$status" = 1
expect "a missing word: named, with the dictionaries looked in" \
    test "$(cat err)" = 'wotd-define: no meaning for "nonesuch" in WordNet or GCIDE'
expect "a missing word: the others defined" test "$(cat out)" = "$glimmerwick

$frobnicate"
timeout 20 "$define" --wordnet "" --gcide "$work/gcide" quibblenauts >out 2>err
expect "GCIDE alone: a word it lacks by WordNet's regular base forms" test $? = 0 -a "$(cat out)" = \
    "Quib′ble·naut (kwíb′b'l·nät), n., the base form of quibblenauts
   [Invented, from quibble + -naut.]
   One who sails on quibbles; a pedant at sea. [R.]
   A quibblenaut of the first water. —J. Doe, Sea Tales.
(GCIDE)"

# Dictionaries named that cannot be read: an error naming the file, status 1; an empty place
# leaves a dictionary out, and no package is advised for it.
for case in "WordNet|--wordnet|$work/none|$work/none/index.noun" \
    "GCIDE|--gcide|$work/none|$work/none.index" "GCIDE|--gcide|$work/wordnet|$work/wordnet.index"; do
    IFS='|' read -r name option place file <<<"$case"
    timeout 20 "$define" "$option" "$place" glimmerwick >out 2>err
    status=$?
    expect "$option $place: the file named" test "$status" = 1 -a ! -s out -a "$(cat err)" = \
        "wotd-define: cannot read $name: \"$file\": No such file or directory"
done
timeout 20 "$define" --wordnet "$work/wordnet" --gcide "" nonesuch >out 2>err
status=$?
expect "GCIDE left out: no package advised" test "$status" = 1 -a \
    "$(cat err)" = 'wotd-define: no meaning for "nonesuch" in WordNet'
timeout 20 "$define" --wordnet "" --gcide "" glimmerwick >out 2>err
status=$?
expect "both left out" test "$status" = 1 -a \
    "$(cat err)" = 'wotd-define: no dictionary to look in: WordNet and GCIDE are both left out'

# Dictionaries missing from their installed places: the packages that add them. Where they are
# installed, they are hidden under empty directories in a mount namespace of the test's own.
wordnet_home=$("$define" --help | sed -n 's/.*WordNet.s files in DIR (\(.*\))$/\1/p')
gcide_home=$("$define" --help | tr '\n' ' ' | sed -n 's/.*by default \([^ ]*\)\. .*/\1/p')
without_installed() {  # without_installed COMMAND...: with neither dictionary where installed
    local hide=()
    [[ -e $wordnet_home ]] && hide+=("$wordnet_home")
    [[ -e ${gcide_home%/*} ]] && hide+=("${gcide_home%/*}")
    if ((${#hide[@]} == 0)); then "$@"; return; fi
    mkdir -p "$work/empty"
    # A user's own namespace where the test runs as one, in which it may mount too.
    local namespace=(unshare -m)
    [[ $(id -u) != 0 ]] && namespace=(unshare -r -m)
    "${namespace[@]}" bash -c 'for d in "${@:2:$1}"; do mount --bind "$0" "$d" || exit 99; done; shift "$(($1 + 1))"; exec "$@"' \
        "$work/empty" "${#hide[@]}" "${hide[@]}" "$@"
}
if without_installed true 2>/dev/null; then
    without_installed timeout 20 "$define" --wordnet "$work/wordnet" nonesuch >out 2>err
    expect "without GCIDE: the package that adds it" test $? = 1 -a \
        "$(cat err)" = 'wotd-define: no meaning for "nonesuch" in WordNet (dict-gcide would add GCIDE)'
    without_installed timeout 20 "$define" --gcide "$work/gcide" nonesuch >out 2>err
    expect "without WordNet: the package that adds it" test $? = 1 -a \
        "$(cat err)" = 'wotd-define: no meaning for "nonesuch" in GCIDE (wordnet-base would add WordNet)'
    printf 'glimmerwick\r\n' >unusual.lst
    # The clock frozen for wotd-define alone: unshare and the shell it runs exec in place, and
    # libfaketime, preloaded into them, would leave its files in /dev/shm.
    without_installed env TZ=UTC FAKETIME="2026-01-27 00:00:00" LD_PRELOAD="$libfaketime" \
        timeout 20 "$define" >out 2>err
    expect "no dictionary at all: the word for the day first, then the packages to install" \
        test $? = 1 -a "$(cat out)" = "
The word for the day is GLIMMERWICK." -a "$(cat err)" = \
        "wotd-define: no dictionary installed: install wordnet-base, dict-gcide or both (looked in \"$wordnet_home\" and \"$gcide_home.index\")"
    rm unusual.lst
else
    echo "SKIP: the installed dictionaries cannot be hidden here (no mount namespace, not even a user's own)"
fi

# Words of any bytes: not found, never a crash.
long=$(printf 'x%.0s' {1..10000})
for word in "" " " $'con\x01trol' $'\xff\xfe' "a b" "[" "\\" "--" "$long"; do
    run -- "$word"
    expect "word of ${#word} bytes: status 1, one line" test "$status" = 1 -a "$(wc -l <err)" = 1
done
expect "a long word is cut in the message" grep -q '^wotd-define: no meaning for "x\{60\}\.\.\."' err

# Bad dictionaries: one line naming the file, status 1, never a hang.
broken() {  # broken NAME FILE MESSAGE: with FILE spoilt by the caller, looking up glimmerwick
    run glimmerwick quibblenaut
    expect "$1: status 1" test "$status" = 1
    expect "$1: names the file ($(cat err))" grep -qF "$2" err
    expect "$1: one line" test "$(wc -l <err)" -le 2
    python3 "$source_dir/tests/define/make_dictionaries.py" "$work"
}
# Cut in the middle of glimmerwick's line.
head -c $(($(grep -b -o '^glimmerwick' wordnet/index.noun | cut -d: -f1) + 20)) wordnet/index.noun >cut &&
    mv cut wordnet/index.noun
broken "a truncated WordNet index" wordnet/
: >wordnet/data.noun
broken "an empty WordNet data file" wordnet/data.noun
: >wordnet/index.noun
broken "an empty WordNet index" wordnet/index.noun
# Bytes of a fixed pseudo-random draw, in lines of 70: from /dev/urandom, the odd draw whose
# middle line opens with a space (a licence line, which the search passes over) went unseen.
python3 - >wordnet/index.noun <<'PY'
import random, sys
r = random.Random(1)
data = bytes(r.randrange(256) for _ in range(3000)).replace(b"\n", b"x")
sys.stdout.buffer.write(b"\n".join(data[i:i + 70] for i in range(0, len(data), 70)) + b"\n")
PY
broken "a WordNet index of random bytes" wordnet/index.noun
{ echo "Aardvark, no offset or length"; grep '^Quibblenaut' gcide.index; } >cut && mv cut gcide.index
broken "a GCIDE index with a line it cannot read before the word's" gcide.index
# Lines that open with a space, as the licence's do, past the licence: every line, or one.
sed -i 's/^\([a-z]\)/  \1/' wordnet/index.noun
broken "a WordNet index whose every line opens with a space" \
    'wordnet/index.noun": a line that is not an index line at byte'
sed -i 's/^glimmerwick /  glimmerwick /' wordnet/index.noun
broken "a WordNet index line that opens with a space, past the licence" \
    'wordnet/index.noun": a line that is not an index line at byte'
sed -i 's/^glimmerwick /  a line of the licence out of its place\n&/' wordnet/index.noun
broken "a line like the licence's past the licence" \
    'wordnet/index.noun": a line that is not an index line at byte'
sed -i 's/ 00000[0-9]*  $/ 99999999  /' wordnet/index.noun
broken "a WordNet index with a bad offset: its line named" \
    "wordnet/index.noun\": the line for glimmerwick points to byte 99999999 of \"$work/wordnet/data.noun\", where no sense starts: one of the two files is corrupt"
# A gloss cut with its line, the line feed kept (glimmerwick's last sense, so that only it is
# hurt): no line of WordNet's data ends so.
sed -i 's/a person who shines only briefly  $/a person who shines/' wordnet/data.noun
grep -q 'a person who shines$' wordnet/data.noun || echo "FAIL: the gloss was not cut"
broken "a WordNet sense whose line was cut" wordnet/data.noun
sort -r wordnet/index.noun >r && mv r wordnet/index.noun
run glimmerwick
expect "an unsorted WordNet index: not found, or an error, never a hang" test "$status" -le 1
python3 "$source_dir/tests/define/make_dictionaries.py" "$work"
printf 'Quibblenaut\tA\tZZZZZZ\n' >gcide.index
broken "a GCIDE entry past the end: its line named" \
    "gcide.index\": the line for Quibblenaut points past the end of \"$work/gcide.dict.dz\", or to more than an entry holds: one of the two files is corrupt"
# An index that points the word at more text than any word's entries hold, each line at a
# place of its own in the text: refused once it has, not read through.
python3 - "$work" <<'PY'
import struct, sys
size = struct.unpack("<I", open(sys.argv[1] + "/gcide.dict.dz", "rb").read()[-4:])[0]
B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
def b64(n):
    return (b64(n // 64) if n >= 64 else "") + B64[n % 64]
length = size // 2
assert 1000 * length > 1 << 20 and size - length > 1000
lines = ["Quibblenaut\t%s\t%s\n" % (b64(at), b64(length)) for at in range(1000)]
open(sys.argv[1] + "/gcide.index", "w").write("".join(lines))
PY
broken "a GCIDE index that points a word at more than any word's entries hold" \
    "gcide.index\": its lines for Quibblenaut point to more text than any word's entries hold: the file is corrupt"
python3 - "$work/gcide.dict.dz" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
for i in range(80, len(data) - 20):  # past the header, into the first entry's chunks
    data[i] ^= 0x5A
open(sys.argv[1], "wb").write(bytes(data))
PY
broken "a corrupt GCIDE chunk" gcide.dict.dz
head -c 10 gcide.dict.dz >cut && mv cut gcide.dict.dz
broken "a GCIDE file that is no dictzip" gcide.dict.dz

# An index line far longer than any real one, at the end of WordNet's or in the middle of
# GCIDE's: the index named as corrupt, status 1, after a few pages read, not the whole line.
spoil_index() {  # spoil_index FILE LINE-NUMBER KEY: a line of 2 MB inserted before LINE-NUMBER
    python3 - "$work/$1" "$2" "$3" <<'PY'
import sys
name, at, key = sys.argv[1], int(sys.argv[2]), sys.argv[3]
lines = open(name).read().splitlines(True)
lines.insert(at, key + "x" * 2000000 + " n 1 0 1 0 00000000\tA\tB\n")
open(name, "w").write("".join(lines))
PY
}
for case in "WordNet's index, a long last line|glimmerwick|wordnet/index.noun|99|zz" \
    "GCIDE's index, a long middle line|zephyrine|gcide.index|1|Sx"; do
    IFS='|' read -r name word file line key <<<"$case"
    spoil_index "$file" "$line" "$key"
    if command -v strace >/dev/null; then
        ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 timeout 20 strace -f -e trace=read,pread64 \
            -o trace.txt "$define" --wordnet "$work/wordnet" --gcide "$work/gcide" "$word" >out 2>err
        status=$?
        bytes=$(awk -F'= ' '/^[0-9]+ +(read|pread64)\(/ && $NF+0 > 0 { s += $NF } END { print s + 0 }' trace.txt)
        expect "$name: a few pages read ($bytes bytes)" test "$bytes" -lt 100000
    else
        run "$word"
    fi
    expect "$name: status 1" test "$status" = 1
    expect "$name: the index named as corrupt ($(cat err))" grep -qx \
        "wotd-define: \"$work/$file\": a line over 4096 bytes near byte [0-9]*: the file is corrupt" err
    python3 "$source_dir/tests/define/make_dictionaries.py" "$work"
done

# The word for the day: wotd's own message, then the meaning.
printf 'glimmerwick\r\n' >unusual.lst
frozen "2026-01-27 00:00:00" timeout 20 "$define" --wordnet "$work/wordnet" --gcide "$work/gcide" >out 2>err
expect "no word: wotd's message, then the meaning's card" test "$(cat out)" = "
The word for the day is GLIMMERWICK.

glimmerwick (noun)
   1. a small lamp that flickers; \"the glimmerwick guttered\"
(WordNet 3.0)
The whole entry: wotd-define glimmerwick"
rm unusual.lst
mkdir unusual.lst
run
expect "no word, no list: wotd's message for it" test "$status" = 1 -a \
    "$(cat err)" = 'wotd-define: cannot read word list "unusual.lst": Is a directory'

# Debian's dictionaries, where installed: a real word in each, by its headings, and a lookup
# that reads a few blocks, not whole files.
if [[ -f /usr/share/wordnet/index.noun ]]; then
    timeout 20 "$define" gymnosophist >out 2>err
    expect "WordNet: a real word, its pronunciation from GCIDE first" test $? = 0 -a "$(sed -n 2p out)" = "gymnosophist (noun)" -a "$(head -n 1 out | grep -c ′)" = 1 -a \
        "$(tail -n 1 out)" = "(WordNet 3.0)"
    if command -v strace >/dev/null; then
        # The dictionaries are read at offsets (pread64); a sanitizer's own reads of /proc are not
        # the look-up's.
        for case in "WordNet alone|--gcide=|65536" "WordNet, with its pronunciation from GCIDE||131072"; do
            IFS='|' read -r name option most <<<"$case"
            ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 strace -f -e trace=pread64 -o trace.txt \
                "$define" ${option:+"$option"} gymnosophist >/dev/null 2>&1
            bytes=$(awk -F'= ' '/^[0-9]+ +pread64\(/ && $NF+0 > 0 { s += $NF } END { print s + 0 }' trace.txt)
            expect "$name: a lookup reads under $((most / 1024)) KiB of 60 MB ($bytes bytes)" \
                test "$bytes" -lt "$most"
        done
        # Its steps share the blocks they read: no byte of WordNet's files is read twice.
        ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 strace -f -e trace=openat,pread64 -o trace.txt \
            "$define" --gcide= gymnosophist >/dev/null 2>&1
        again=$(python3 - trace.txt <<'PY'
import re, sys
names, seen = {}, set()
for line in open(sys.argv[1]):
    opened = re.search(r'openat\(.*?"([^"]*)".*= (\d+)$', line)
    if opened:
        names[opened.group(2)] = opened.group(1)
    read = re.search(r'pread64\((\d+), .*, \d+, (\d+)\) = (\d+)$', line)
    if read and names.get(read.group(1), "").startswith("/usr/share/wordnet/"):
        name, at, got = names[read.group(1)], int(read.group(2)), int(read.group(3))
        again = [b for b in range(at, at + got) if (name, b) in seen]
        if again:
            print(f"{name} byte {again[0]}")
            break
        seen.update((name, b) for b in range(at, at + got))
else:
    if not seen:
        print("no reads seen")
PY
)
        expect "WordNet alone: no byte of a file read twice in a lookup${again:+ ($again)}" test -z "$again"
    fi
fi
if [[ -f /usr/share/dictd/gcide.index ]]; then
    timeout 20 "$define" --wordnet "" sockdolager >out 2>err
    expect "GCIDE: a real word" test $? = 0 -a "$(head -n 1 out | cut -d, -f1)" = "Sock·dol′a·ger" -a \
        "$(tail -n 1 out)" = "(GCIDE)"
    # tantivy's entries share a chunk of the dictzip file: it is read once, and the header no
    # longer than it says it is.
    if command -v strace >/dev/null; then
        ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 strace -f -e trace=openat,pread64 -o trace.txt \
            "$define" --wordnet "" tantivy >/dev/null 2>&1
        dz=$(sed -n 's/^[0-9]* *openat(.*gcide\.dict\.dz".*= \([0-9]*\)$/\1/p' trace.txt | head -n 1)
        reads=$(sed -n "s/^[0-9]* *pread64($dz, [^,]*, \([0-9]*\), \([0-9]*\)).*/\2 \1/p" trace.txt)
        expect "GCIDE: each chunk read once a look-up ($(echo $reads))" \
            test -n "$reads" -a "$(cut -d' ' -f1 <<<"$reads" | sort | uniq -d | grep -vx 0 | wc -l)" = 0
        expect "GCIDE: the header read as long as it is, not 64 KiB ($(echo $reads))" \
            test "$(awk '$1 == 0 && $2 > 16384' <<<"$reads" | wc -l)" = 0
    fi
fi

finish
