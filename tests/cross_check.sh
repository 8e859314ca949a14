#!/usr/bin/env bash
# Holds a build for another machine (32-bit x86, big-endian s390x, aarch64, ppc64el) to the
# native one, byte for byte: wotd at frozen seconds (before 1970, and past 2^31 and 2^32, among
# them) on the shipped list and on tricky ones, wotd-odds --tsv on those, wotd-balance's
# lists, and wotd-define's meanings where it is built.
#   cross_check.sh NATIVE_BUILD OTHER_BUILD EMULATOR...
# The other build's programs run under EMULATOR (qemu-user), its wotd with a clock the test
# stops, the other build's tests/libfixed_clock.so preloaded into the guest: the native
# libfaketime preloaded into qemu cannot, where a release's qemu is linked statically (Debian
# 13's is). `-U LD_PRELOAD` keeps the host's preloads out of the guest. With WOTD_LARGE_LIST=1, also a sparse list of 4 GiB and 20,000 bytes, where a
# size cut to 32 bits would change most words.
set -u
source "$(dirname "$0")/expect.sh"
native=$(realpath "$1")
other=$(realpath "$2")
shift 2
emulator=("$@" -U LD_PRELOAD)
source "$(dirname "$0")/frozen_clock.sh"
source_dir=$(realpath "$(dirname "$0")/..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# same WHAT FILE1 FILE2
same() {
    if [[ ! -s $2 ]]; then
        failed=$((failed + 1))
        echo "FAIL: $1: the native build gave nothing"
    elif cmp -s "$2" "$3"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $1 differs:"
        diff <(od -c "$2") <(od -c "$3") | head -n 10
    fi
}

# Lists that take the rules' rarer paths: a first line running on past the position through
# CRs, Ctrl-Z in mid-list, lines over 38 bytes, bytes above 127 (char is unsigned on
# s390x), a zero byte, no line end at the end.
mkdir lists
cp "$source_dir/unusual.lst" lists/shipped.lst
python3 - lists <<'PY'
import random, sys
d = sys.argv[1]
r = random.Random(18)
def write(name, data):
    open(f"{d}/{name}", "wb").write(data)
write("crs.lst", b"ab" + b"\r" * 70000 + b"cd\r\n")
write("ctrlz.lst", b"".join(b"w%05d\r\n" % i for i in range(3000)) + b"\x1amore\r\n" * 50)
write("long.lst", b"".join(bytes(r.choice(b"abcxyz\xe9\xff\x00\r") for _ in range(r.randint(1, 90)))
                           + b"\r\n" for _ in range(1500)) + b"tail")
PY

# wotd at seconds spread over the cycle, before 1970 (where a clock read by a system call could
# take the second for a failure), and at the edges of 2^31 and 2^32 seconds.
seconds=()
for s in -4294967297 -65537 -4096 -4095 -100 -2 -1 0 1 5 4242 65535 65536 1800000000 \
    2147483640 2147483647 2147483648 2147483655 4294967290 4294967295 4294967296 4294967301 \
    4294980000; do
    seconds+=("$s")
done
for ((i = 0; i < 24; i++)); do seconds+=($((1766000000 + i * 3607))); done

wotd_at_seconds() {  # wotd_at_seconds LIST: both builds' words at every second, in two files
    local list=$1 second when
    mkdir -p run
    cp "$list" run/unusual.lst
    : >native.out
    : >other.out
    for second in "${seconds[@]}"; do
        when=$(date -u -d "@$second" '+%Y-%m-%d %H:%M:%S')
        (cd run && frozen "$when" "$native/wotd") >>native.out 2>&1
        echo "status $?" >>native.out
        # The other machine's run stops its own clock, by a library of the test's built for it.
        (cd run && "${emulator[@]}" -E "LD_PRELOAD=$fixed_clock" -E "WOTD_FIXED_SECONDS=$second" \
            "$other/wotd") >>other.out 2>&1
        echo "status $?" >>other.out
    done
}

fixed_clock=$other/tests/libfixed_clock.so
[[ -r $fixed_clock ]] || { echo "FAIL: no $fixed_clock (built with the tests)"; exit 1; }
for list in lists/*.lst; do
    wotd_at_seconds "$list"
    same "wotd on $(basename "$list")" native.out other.out
    "$native/wotd-odds" --tsv "$list" >native.out 2>&1
    "${emulator[@]}" "$other/wotd-odds" --tsv "$list" >other.out 2>&1
    same "wotd-odds --tsv on $(basename "$list")" native.out other.out
done

if [[ ${WOTD_LARGE_LIST-} == 1 ]]; then
    cp lists/shipped.lst large.lst
    truncate -s $(((4 << 30) + 20000)) large.lst
    wotd_at_seconds large.lst
    same "wotd on a sparse list of 4 GiB and 20,000 bytes" native.out other.out
fi

"$native/wotd-balance" -o native.lst "$source_dir/words.txt" 2>/dev/null
"${emulator[@]}" "$other/wotd-balance" -o other.lst "$source_dir/words.txt" 2>/dev/null
same "wotd-balance on the shipped words" native.lst other.lst
sed -n '1~3p' "$source_dir/words.txt" >some.txt
"$native/wotd-balance" --no-padding -o native.lst some.txt 2>/dev/null
"${emulator[@]}" "$other/wotd-balance" --no-padding -o other.lst some.txt 2>/dev/null
same "wotd-balance --no-padding on a third of them" native.lst other.lst

# wotd-define, where it is built and the dictionaries are there: words whose meanings come
# from WordNet and whose pronunciation from a GCIDE chunk, inflated by our own inflater (its bits
# are read a word at a time, in the machine's byte order), one with two entries in one chunk.
if [[ -x $other/wotd-define && -f /usr/share/dictd/gcide.dict.dz && -f /usr/share/wordnet/index.noun ]]; then
    for word in sagittate kith tantivy flummox; do
        "$native/wotd-define" "$word" >native.out 2>&1
        echo "status $?" >>native.out
        "${emulator[@]}" "$other/wotd-define" "$word" >other.out 2>&1
        echo "status $?" >>other.out
        same "wotd-define $word" native.out other.out
    done
fi

# The word of a day, before 1970, past 2^31 and past 2^32 seconds, in zones far from UTC and
# one whose clocks skip and repeat midnight: the day's first second worked out on every
# machine alike.
if [[ -x $other/wotd-define ]]; then
    cp "$source_dir/unusual.lst" .
    mkdir zones && /usr/sbin/zic -d zones "$source_dir/tests/define/zones.zic"
    for zone in UTC Pacific/Kiritimati America/Adak "$work/zones/Test/Midnight"; do
        for day in 1901-12-14 1969-12-31 2027-03-14 2027-11-07 2038-01-20 2106-02-08; do
            TZ=$zone "$native/wotd-define" --wordnet= --gcide= --date=$day >native.out 2>&1
            TZ=$zone "${emulator[@]}" "$other/wotd-define" --wordnet= --gcide= --date=$day >other.out 2>&1
            same "wotd-define --date=$day in $zone" native.out other.out
        done
    done
    rm unusual.lst
fi

finish
