#!/usr/bin/env bash
# wotd-define's word of a day (--today, --date) against wotd itself: for every day of 2027 and
# days before 1970 and past 2038, in time zones far from UTC and ones whose clocks skip or repeat
# midnight (zones made here by zic), the word wotd prints with its clock frozen at the day's
# first second, which Python's zoneinfo works out on its own; --today gives the same word at that second, at noon
# and at the day's last second, and the same text as the login card at that first second. Bad
# dates are usage errors.
#   today_test.sh WOTD WOTD-DEFINE SOURCE_DIR
set -u
source "$(dirname "$0")/../expect.sh"
wotd=$(realpath "$1")
define=$(realpath "$2")
source_dir=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$source_dir/unusual.lst" .
export ASAN_OPTIONS=verify_asan_link_order=0
unset COLUMNS
source "$source_dir/tests/frozen_clock.sh"
[[ -r /usr/share/zoneinfo/America/Adak ]] || { echo "FAIL: no time zone data (install tzdata)"; exit 1; }

# Zones whose clocks skip and repeat midnight (tests/define/zones.zic says how), made by zic.
mkdir zones
/usr/sbin/zic -d zones "$source_dir/tests/define/zones.zic" || { echo "FAIL: zic makes the test's zones"; exit 1; }

# ZONE DAY FIRST LAST FIRST-IN-UTC: each day's first second and last, in each zone: UTC, one 14
# hours ahead of it, one 10 behind it with daylight saving time at 02:00, and the two above.
python3 - "$work/zones" >days <<'PY'
import datetime, sys, zoneinfo
def first_second(day, zone):
    t = int(datetime.datetime(day.year, day.month, day.day, tzinfo=zone).timestamp())
    local = lambda s: datetime.datetime.fromtimestamp(s, zone).date()
    while local(t) < day: t += 1
    while local(t - 1) >= day: t -= 1
    return t
start = datetime.date(2027, 1, 1)
days = [start + datetime.timedelta(n) for n in range(365)]
days += [datetime.date(1969, 12, 31), datetime.date(1901, 12, 14), datetime.date(2038, 1, 19),
         datetime.date(2038, 1, 20), datetime.date(2106, 2, 7), datetime.date(9999, 12, 31)]
for name in ("UTC", "Pacific/Kiritimati", "America/Adak", f"{sys.argv[1]}/Test/Midnight",
             f"{sys.argv[1]}/Test/Late"):
    if name.startswith("/"):
        with open(name, "rb") as made:
            zone = zoneinfo.ZoneInfo.from_file(made)
    else:
        zone = zoneinfo.ZoneInfo(name)
    for day in days:
        if day.year == 9999 and name != "UTC": continue  # its next day is past the calendar
        last = first_second(day + datetime.timedelta(1), zone) - 1 if day.year < 9999 else None
        first = first_second(day, zone)
        utc = datetime.datetime.fromtimestamp(first, datetime.timezone.utc)
        print(name, day.isoformat(), first, last if last is not None else "-",
              utc.strftime("%Y-%m-%d %H:%M:%S"))
PY
expect "the days are worked out" test "$(wc -l <days)" -gt 1800

# at ZONE SECOND COMMAND...: COMMAND with the clock frozen at SECOND, in ZONE. libfaketime
# takes a count of seconds from 1970 on only (it reads "-N" as N seconds ago): before it, the
# clock is frozen at a UTC time, by frozen, in wotd's runs alone.
at() {
    local zone=$1 second=$2
    shift 2
    TZ=$zone FAKETIME_FMT=%s FAKETIME=$second LD_PRELOAD="$libfaketime" "$@" 2>/dev/null
}
wrong_dates=0 wrong_today=0 checked_today=0
while read -r zone day first last utc; do
    theirs=$(frozen "$utc" "$wotd" 2>/dev/null)
    ours=$(TZ=$zone "$define" --wordnet= --gcide= --date="$day" 2>/dev/null)
    if [[ $ours != "$theirs" || -z $theirs ]]; then
        ((++wrong_dates <= 5)) && echo "$zone $day (at $first): wotd${theirs//$'\n'/ }, --date${ours//$'\n'/ }"
    fi
    # --today at three seconds of every seventh day, and of every day whose clocks change
    if [[ $last != - ]] && ((first >= 0)) && { ((10#${day:8:2} % 7 == 0)) || ((last - first != 86399)); }; then
        ((++checked_today))
        for second in "$first" $(((first + last) / 2)) "$last"; do
            today=$(at "$zone" "$second" "$define" --wordnet= --gcide= --today)
            if [[ $today != "$theirs" ]]; then
                ((++wrong_today <= 5)) && echo "$zone $day at $second: --today${today//$'\n'/ }, wotd at $first${theirs//$'\n'/ }"
            fi
        done
    fi
done <days
expect "--date gives wotd's word at the day's first second ($wrong_dates days differ)" test "$wrong_dates" = 0
expect "--today gives it all day ($wrong_today differ, of $checked_today days)" test "$wrong_today" = 0 -a "$checked_today" -gt 200
# Days whose clocks change were among them: one whose midnight is skipped (it begins at
# 01:00, 23 hours long), one whose midnight comes twice (it begins at the first, 25 hours),
# and the days around a Saturday's last hour, which comes twice.
kind() { awk -v zone="$1" -v day="$2" '$1 ~ zone && $2 == day { print $4 - $3 + 1 }' days; }
expect "the day midnight is skipped: 23 hours" test "$(kind Midnight 2027-03-14)" = 82800
expect "the day midnight comes twice: 25 hours" test "$(kind Midnight 2027-11-07)" = 90000
expect "the Saturday whose last hour comes twice: 25 hours" test "$(kind Late 2027-04-03)" = 90000
expect "the Sunday that starts at 01:00: 23 hours" test "$(kind Late 2027-09-05)" = 82800

# The card: what the login line shows at that second, dictionaries or none.
first=$(awk '$1 == "America/Adak" && $2 == "2027-03-14" { print $3 }' days)
login=$(at America/Adak "$first" "$define"; echo "status $?")
today=$(at America/Adak $((first + 30000)) "$define" --today; echo "status $?")
expect "--today shows the login card of the day's first second" test "$today" = "$login"

# A day the zone skips, and what is no date.
out=$(TZ=Pacific/Apia "$define" --date=2011-12-30 2>&1; echo "status $?")
expect "a day the zone skipped: $out" test "$out" = \
    $'wotd-define: no such day in this time zone: "2011-12-30"\nstatus 1'
for bad in 2027-02-30 2023-02-29 1900-02-29 2027-13-01 2027-04-31 0000-01-01 2027-1-05 \
    2027-01-05x tomorrow "" $'2027-01-0\x1b'; do
    out=$("$define" --date="$bad" 2>&1; echo "status $?")
    shown=$(printf '%s' "$bad" | sed 's/\x1b/\\x1B/')
    expect "not a date: $shown" test "$out" = "wotd-define: not a date: \"$shown\" (YYYY-MM-DD)
Try 'wotd-define --help' for more information.
status 2"
done
out=$(TZ=UTC "$define" --wordnet= --gcide= --date=2000-02-29 2>/dev/null)
expect "a leap day is a date" test "$out" = "$(at UTC 951782400 "$wotd")"
out=$("$define" --today kerfuffle 2>&1; echo "status $?")
expect "--today with a word: $out" test "$out" = "wotd-define: --today takes no WORD
Try 'wotd-define --help' for more information.
status 2"
out=$(cd / && "$define" --date=2027-01-04 --wordnet= --gcide= 2>&1 >/dev/null; echo "status $?")
expect "a list that cannot be read: wotd's error" test "$out" = "$(cd / && "$wotd" 2>&1 | sed 's/^wotd:/wotd-define:/'; echo "status 1")"
finish
