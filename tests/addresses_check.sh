#!/usr/bin/env bash
# No file names an address that does not exist: every web address in the sources is one of
# those below, each of which is real, and every mail address is on .invalid, the domain kept
# for placeholders (debian/control's maintainer, until the project has a real one).
set -u
source "$(dirname "$0")/expect.sh"
cd "$1" || exit 1
# XML's own namespaces, which name the languages rather than a page to visit, and the
# machine-readable format debian/copyright is written in, and the terms of use that Unicode's
# data files name, which debian/copyright quotes.
known='http://www.w3.org/2000/svg
http://www.w3.org/1999/xhtml
https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
https://www.unicode.org/terms_of_use.html'
files=$(find . -path ./.git -prune -o -path './build*' -prune -o -path './obj-*' -prune -o \
    -path ./debian/wotd -prune -o -path ./debian/.debhelper -prune -o -type f -print)
# shellcheck disable=SC2086 # file names without blanks, one a line
web=$(grep -IhoE "(https?|ftp)://[^] \"'<>)}\\\\]+" $files | sed 's/[.,;:]$//' | sort -u)
unknown=$(comm -23 <(echo "$web") <(sort <<<"$known"))
expect "every web address is a known real one (unknown: $(echo $unknown))" test -z "$unknown"
# shellcheck disable=SC2086
mail=$(grep -IhoE "[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,}" $files | sort -u)
made_up=$(grep -v '\.invalid$' <<<"$mail")
expect "every mail address is a placeholder on .invalid (others: $(echo $made_up))" test -z "$made_up"
expect "the maintainer is a placeholder on .invalid" grep -q '^Maintainer: .*@[a-z.]*\.invalid>$' debian/control
finish
