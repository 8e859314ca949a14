#!/usr/bin/env bash
# Builds the Debian package from a build for /usr with cpack and checks its fields, its
# contents, and lintian's verdict, pedantic: no tag at all but those the package's own
# overrides accept, each with its reason (debian/wotd.lintian-overrides).
set -u
source "$(dirname "$0")/build_jobs.sh"
source_dir=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Built under a umask that lets the group write, as some systems have it: the package's modes
# must not follow it.
umask 002
{ cmake -S "$source_dir" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DWOTD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr && cmake --build "$work/build" -j "$(build_jobs)" &&
    (cd "$work/build" && cpack -G DEB -B "$work/deb"); } >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; echo "FAIL: package build"; exit 1; }
deb=$(ls "$work"/deb/*.deb)
field() { dpkg-deb --field "$deb" "$1"; }

[[ $(field Package) == wotd ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), expected $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Section) == utils ]] || fail "Section: $(field Section)"
# The C library, and zlib, which wotd-define inflates GCIDE with.
[[ $(field Depends) =~ ^libc6\ \(\>=\ [0-9.]+\),\ zlib1g\ \(\>=\ [0-9.:]+\)$ ]] ||
    fail "Depends: $(field Depends)"
# The dictionaries are suggested, so that installing wotd pulls in nothing more.
[[ -z $(field Recommends) ]] || fail "Recommends: $(field Recommends)"
[[ $(field Suggests) == "wordnet-base, dict-gcide" ]] || fail "Suggests: $(field Suggests)"

modes=$(dpkg-deb --contents "$deb" |
    awk '$1 != "drwxr-xr-x" && $1 != "-rw-r--r--" && $1 != "lrwxrwxrwx" &&
        !($1 == "-rwxr-xr-x" && $NF ~ /usr\/bin\//)')
[[ -z $modes ]] || fail "modes under umask 002 (0755 directories and programs, 0644 files):"$'\n'"$modes"
# A link as its name (dpkg-deb shows NAME -> TARGET).
files=$(dpkg-deb --contents "$deb" | awk '$1 ~ /^l/ { print $(NF - 2) } $1 ~ /^-/ { print $NF }' | sort)
expected=$(printf '%s\n' ./usr/bin/wotd ./usr/bin/wotd-odds ./usr/bin/wotd-balance \
    ./usr/bin/wotd-define ./usr/share/man/man1/wotd-define.1.gz \
    ./usr/share/bash-completion/completions/wotd-define \
    ./usr/share/man/man1/wotd-odds.1.gz ./usr/share/man/man1/wotd-balance.1.gz \
    ./usr/share/man/man1/wotd.1.gz ./usr/share/wotd/unusual.lst ./usr/share/doc/wotd/copyright \
    ./usr/share/doc/wotd/changelog.gz ./usr/share/bash-completion/completions/wotd-odds \
    ./usr/share/bash-completion/completions/wotd-balance ./usr/share/lintian/overrides/wotd \
    ./usr/share/zsh/vendor-completions/_wotd-companions ./usr/share/fish/vendor_completions.d/wotd-odds.fish \
    ./usr/share/fish/vendor_completions.d/wotd-balance.fish \
    ./usr/share/fish/vendor_completions.d/wotd-define.fish | sort)
[[ $files == "$expected" ]] || fail "contents:"$'\n'"$files"

# The packaged wotd looks for the list where the package puts it.
dpkg-deb -x "$deb" "$work/root"
grep -q /usr/share/wotd/unusual.lst "$work/root/usr/bin/wotd" || fail "wotd does not look in /usr/share/wotd"

tags=$(lintian --pedantic --info --display-info --no-cfg "$deb" 2>&1 |
    grep -v '^N:\|^running with root privileges is not recommended!$')
[[ -z $tags ]] || fail "lintian:"$'\n'"$tags"

[[ $failed == 0 ]] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $failed
