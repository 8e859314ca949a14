#!/usr/bin/env bash
# The project on a fresh Debian of one release, as a newcomer and as a maintainer meet it: in a
# chroot made by debootstrap from the mirror this machine's apt uses, with only the usual
# toolchain, the README's two set-up commands as they stand (as root, with warnings made
# errors in the build tree first), then, as an unprivileged user with sudo for what only root
# may do, tests/debian_source_check.sh --autopkgtest: dpkg-buildpackage with the whole suite,
# that release's lintian --pedantic, blhc and the autopkgtest. Each release builds with its own
# compiler, warnings as errors in the package too. Run as root from the source tree:
#   tests/debian_suite_check.sh bookworm|trixie|sid
# The chroot with its toolchain is kept in $WOTD_CI_CACHE (default /var/tmp/wotd-ci), and the
# packages apt fetches beside it, so a later run fetches nothing that has not changed. Where
# WOTD_UNICODE_DATA names a directory of Unicode's character database, the tests read it.
set -u
suite=$1
source_dir=$(realpath "$(dirname "$0")/..")
cache=${WOTD_CI_CACHE:-/var/tmp/wotd-ci}
toolchain="cmake g++ clang git file dpkg-dev groff-base python3 ca-certificates make sudo"
key=$(printf '%s %s\n' "$suite" "$toolchain" | sha256sum | cut -c1-12)
base=$cache/$suite-$key.tar
mkdir -p "$cache/apt-$suite"
say() { echo "$suite: $*"; }

if [[ ! -s $base ]]; then
    command -v debootstrap >/dev/null || { say "needs debootstrap"; exit 1; }
    uri=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources | head -1)
    made=$(mktemp -d "$cache/make-XXXXXX")
    debootstrap --variant=minbase --cache-dir="$cache/apt-$suite" "$suite" "$made" "$uri" \
        >"$made.log" 2>&1 || { say "debootstrap failed: $(tail -n 1 "$made.log")"; exit 1; }
    suites=$suite
    [[ $suite != sid ]] && suites="$suite $suite-updates"
    printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' "$uri" "$suites" \
        /usr/share/keyrings/debian-archive-keyring.gpg >"$made/etc/apt/sources.list.d/debian.sources"
    rm -f "$made/etc/apt/sources.list"
    # A mirror kept as a snapshot holds an unstable whose Release file is past its date.
    [[ $suite == sid ]] && echo 'Acquire::Check-Valid-Until "false";' >"$made/etc/apt/apt.conf.d/99valid-until"
    mount --bind "$cache/apt-$suite" "$made/var/cache/apt/archives"
    chroot "$made" sh -c "apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y \
        --no-install-recommends $toolchain" >"$made.log" 2>&1
    status=$?
    umount "$made/var/cache/apt/archives"
    ((status == 0)) || { say "toolchain install failed: $(tail -n 1 "$made.log")"; exit 1; }
    chroot "$made" useradd --create-home --shell /bin/bash builder
    echo 'builder ALL=(ALL) NOPASSWD: ALL' >"$made/etc/sudoers.d/builder"
    tar -C "$made" -cf "$base.part" . && mv "$base.part" "$base"
    rm -rf --one-file-system "$made" "$made.log"
fi

root=$(mktemp -d "$cache/$suite-XXXXXX")
cleanup() {
    for m in var/cache/apt/archives opt/unicode dev/shm dev/pts dev proc sys; do
        umount -l "$root/$m" 2>/dev/null
    done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
trap 'exit 143' TERM INT  # the clean-up then runs too
tar -C "$root" -xf "$base"
chmod 755 "$root"
mount -t proc proc "$root/proc" && mount --rbind /sys "$root/sys" && mount --rbind /dev "$root/dev"
mount -t tmpfs -o size=512m tmpfs "$root/dev/shm"
mount --bind "$cache/apt-$suite" "$root/var/cache/apt/archives"
unicode=
if [[ -n ${WOTD_UNICODE_DATA-} ]]; then
    mkdir -p "$root/opt/unicode" && mount --bind "$WOTD_UNICODE_DATA" "$root/opt/unicode"
    unicode=WOTD_UNICODE_DATA=/opt/unicode
fi
git clone -q "$source_dir" "$root/home/builder/wotd"
chroot "$root" chown -R builder:builder /home/builder/wotd

# in_root USER LOG COMMAND: COMMAND in the source tree, with a clean environment.
in_root() {
    local user=$1 log=$2 home=/home/builder
    [[ $user == root ]] && home=/root
    chroot --userspec="$user:$user" "$root" env -i HOME=$home \
        PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin LANG=C.UTF-8 TERM=dumb $unicode \
        bash -c "cd /home/builder/wotd && $3" </dev/null >"$root/$log.log" 2>&1
}
failed=0
fail() {
    say "FAIL: $1"
    tail -n 40 "$root/$2.log"
    failed=1
}

# The README's first two fenced blocks under its set-up heading, as they stand.
python3 - "$source_dir/README.md" "$root" <<'PY' || exit 1
import re, sys
text = open(sys.argv[1]).read()
m = re.search(r"^## Set-up\n(.*?)(?=^## )", text, re.M | re.S)
blocks = re.findall(r"```sh\n(.*?)```", m.group(1) if m else "", re.S)
if len(blocks) < 2:
    sys.exit("README: fewer than two command blocks under its set-up heading")
for i, block in enumerate(blocks[:2]):
    open(f"{sys.argv[2]}/readme{i + 1}.sh", "w").write(block)
PY
in_root root first 'cmake -S . -B build -DWOTD_WERROR=ON >/dev/null && bash /readme1.sh'
grep -q "The word for the day is" "$root/first.log" || fail "the README's first command" first
in_root root second 'bash /readme2.sh'
grep -q "100% tests passed" "$root/second.log" || fail "the README's test command" second
((failed == 0)) && say "the README's two commands: $(grep 'tests passed' "$root/second.log")"

# The package, built, tested and linted by a user, with what its build and tests need.
in_root root deps 'rm -rf build && DEBIAN_FRONTEND=noninteractive apt-get install -y \
    --no-install-recommends debhelper devscripts fakeroot lintian blhc autopkgtest &&
    DEBIAN_FRONTEND=noninteractive apt-get build-dep -y ./' || fail "the package's build dependencies" deps
in_root builder package 'DEB_CXXFLAGS_APPEND=-Werror bash tests/debian_source_check.sh . --autopkgtest' ||
    fail "the package, built, linted and tested as a user" package
((failed == 0)) && say "the package as a user: $(tail -n 1 "$root/package.log")"
say "$(chroot "$root" sh -c 'g++ --version | head -n 1; lintian --version')" | tr '\n' ' '
echo
exit $failed
