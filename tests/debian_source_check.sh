#!/usr/bin/env bash
# The Debian source package, built as a maintainer builds it: dpkg-buildpackage with its tests
# (which dpkg-checkbuilddeps first holds to Build-Depends), then lintian --pedantic on the
# .changes and on the source package, with no tag but those the package's overrides accept. A second build, from another
# path, at another time, under another umask, time zone and locale, in parallel and with
# nocheck, must give the same .deb, byte for byte, and blhc finds
# Debian's flags on every compile and link line of it. The programs are hardened as debian/README.source
# says; the maintainer in debian/changelog is the one in debian/control; the cpack package holds
# the same files with the same modes and the same fields. With --autopkgtest, also runs
# debian/tests through autopkgtest on this machine (it installs the package, and removes it
# again: through sudo, where it runs as a user).
#   debian_source_check.sh SOURCE_DIR [--autopkgtest]
set -u
source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# copy_source DIR: the source tree as git has it (with files not yet committed), without builds.
copy_source() {
    mkdir -p "$1"
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 stat --printf '%n\0' 2>/dev/null | tar --null -T - -cf -) | tar -C "$1" -xf -
}

(cd "$source_dir" && dpkg-checkbuilddeps) || fail "Build-Depends not all installed (apt-get build-dep ./)"

# build NAME UMASK TZ LOCALE [DEB_BUILD_OPTIONS]: builds in $work/NAME/..., leaving the
# .debs and the .changes in $work/NAME.
build() {
    local name=$1 mask=$2 zone=$3 locale=$4 options=${5-}
    local dir=$work/$name/from-$name/wotd-$name
    copy_source "$dir"
    (cd "$dir" && umask "$mask" && TZ=$zone LC_ALL=$locale DEB_BUILD_OPTIONS=$options \
        dpkg-buildpackage -us -uc -b) >"$work/$name.log" 2>&1 ||
        { tail -n 60 "$work/$name.log"; fail "dpkg-buildpackage ($name)"; return 1; }
    mv "$work/$name"/from-"$name"/*.{deb,changes,buildinfo} "$work/$name/"
}
build first 022 UTC C.UTF-8 || exit 1
grep -q '100% tests passed' "$work/first.log" || fail "the build ran no tests, or not all passed"
sleep 2
# debian/rules keeps make's output together by target, so that each compile line follows its
# own "Building" line, as blhc reads them: every one with Debian's flags.
build second 002 Pacific/Kiritimati C "nocheck parallel=$(nproc)" || exit 1
grep -q 'tests passed' "$work/second.log" && fail "nocheck: the second build ran the tests"
flags=$(blhc "$work/second.log" 2>&1) || fail "blhc, on the build's compile and link lines:"$'\n'"$flags"
deb=$(ls "$work"/first/wotd_*.deb)
for package in "$work"/first/*.deb; do
    cmp -s "$package" "$work/second/$(basename "$package")" ||
        fail "$(basename "$package") differs between the two builds"
done

# The source package too, which lintian holds to the Policy and debhelper of its release.
source_version=$(cd "$source_dir" && dpkg-parsechangelog -S Version)
copy_source "$work/source/wotd-$source_version"
(cd "$work/source" && dpkg-source -b "wotd-$source_version") >"$work/source.log" 2>&1 ||
    { tail -n 20 "$work/source.log"; fail "dpkg-source -b"; }
tags=$(lintian --pedantic -I --no-cfg "$work"/first/*.changes "$work"/source/*.dsc 2>&1 |
    grep -v '^N:\|^running with root privileges is not recommended!$')
# A lintian older than the Policy the source follows (a backport's release) says what
# debian/README.source lists, and only that is let through.
if grep -q ' newer-standards-version ' <<<"$tags"; then
    tags=$(grep -vE ' (newer-standards-version|recommended-field .*Priority|silent-on-rules-requiring-root|unused-override package-uses-old-debhelper-compat-version 13)( |$)' <<<"$tags")
fi
[[ -z $tags ]] || fail "lintian:"$'\n'"$tags"

# Hardened as debian/README.source says: every program position-independent, stack-protected, its
# relocations read-only, and its functions bound at start, but wotd's.
dpkg-deb -x "$deb" "$work/root"
for program in wotd wotd-odds wotd-balance wotd-define; do
    report=$(hardening-check "$work/root/usr/bin/$program")
    binding=yes
    [[ $program == wotd ]] && binding=no
    for line in "Position Independent Executable: yes" "Stack protected: yes" \
        "Read-only relocations: yes" "Immediate binding: $binding"; do
        grep -q "^ $line" <<<"$report" || fail "$program: not \"$line\":"$'\n'"$report"
    done
done

# The uploads that are not the maintainer's own new version: a binNMU, an NMU, a backport and
# a stable update, each as dch writes its changelog entry, configure, build and give a package
# of that whole version (the programs keep their own, its leading numbers).
for upload in --bin-nmu --nmu --bpo --stable; do
    dir=$work/upload${upload//-/_}/wotd
    copy_source "$dir"
    (cd "$dir" && DEBFULLNAME="A Tester" DEBEMAIL=tester@example.invalid \
        dch "$upload" --force-distribution -D unstable "Rebuilt." 2>/dev/null &&
        DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc -b) \
        >"$work/upload.log" 2>&1 || { tail -n 30 "$work/upload.log"; fail "dch $upload: no package"; continue; }
    version=$(cd "$dir" && dpkg-parsechangelog -S Version)
    built=$(dpkg-deb --field "$(ls "$dir"/../wotd_*.deb)" Version)
    [[ $built == "$version" && $version =~ ^1\.0\.0[+~] ]] ||
        fail "dch $upload: a package of version $built, for the changelog's $version"
    "$(dirname "$dir")"/wotd/obj-*/wotd-odds --version | grep -qx 'wotd-odds (wotd) 1.0.0' ||
        fail "dch $upload: the programs' own version is not 1.0.0"
done

# The companions link Debian's own C++ runtime, no copy of it, and wotd-define Debian's zlib;
# wotd the C library alone.
for program in wotd-odds wotd-balance wotd-define; do
    readelf -d "$work/root/usr/bin/$program" | grep -q 'NEEDED.*\[libstdc++\.so\.6\]' ||
        fail "$program does not link Debian's libstdc++"
done
readelf -d "$work/root/usr/bin/wotd" | grep -q 'NEEDED.*libstdc++\|NEEDED.*libz' &&
    fail "wotd links more than the C library"
readelf -d "$work/root/usr/bin/wotd-define" | grep -q 'NEEDED.*\[libz\.so\.1\]' ||
    fail "wotd-define does not link Debian's zlib"
dpkg-deb --field "$deb" Depends | grep -q 'libstdc++6' || fail "the package does not depend on libstdc++6"

maintainer=$(cd "$source_dir" && dpkg-parsechangelog -S Maintainer)
control=$(sed -n 's/^Maintainer: //p' "$source_dir/debian/control")
[[ $maintainer == "$control" ]] || fail "debian/changelog's maintainer $maintainer, control's $control"

# The cpack package: the same files, modes and fields (Depends aside, whose versions each
# tool reckons its own way).
(cmake -S "$source_dir" -B "$work/cpack" -DCMAKE_BUILD_TYPE=Release -DWOTD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr && cmake --build "$work/cpack" -j &&
    cd "$work/cpack" && cpack -G DEB -B "$work/cpack/deb") >"$work/cpack.log" 2>&1 ||
    { tail -n 40 "$work/cpack.log"; fail "cpack"; }
cpack_deb=$(ls "$work"/cpack/deb/*.deb)
listing() { dpkg-deb --contents "$1" | awk '$NF != "./" { print $1, $2, $NF }' | sort -k 3; }
difference=$(diff <(listing "$deb") <(listing "$cpack_deb"))
[[ -z $difference ]] || fail "the packages' files differ (< dpkg-buildpackage, > cpack):"$'\n'"$difference"
# Priority, where dpkg writes one: that of Debian 12 and 13 writes none where the control file
# names none.
for field in Package Version Architecture Maintainer Section Priority Suggests Description; do
    [[ $field == Priority && -z $(dpkg-deb --field "$deb" Priority) ]] && continue
    [[ $(dpkg-deb --field "$deb" "$field") == "$(dpkg-deb --field "$cpack_deb" "$field")" ]] ||
        fail "$field differs: $(dpkg-deb --field "$deb" "$field") and $(dpkg-deb --field "$cpack_deb" "$field")"
done

if [[ ${2-} == --autopkgtest ]]; then
    as_root=()
    [[ $(id -u) != 0 ]] && as_root=(sudo --preserve-env=WOTD_UNICODE_DATA)
    "${as_root[@]}" autopkgtest "$deb" "$work/first/from-first/wotd-first" -- null >"$work/autopkgtest.log" 2>&1 ||
        { tail -n 40 "$work/autopkgtest.log"; fail "autopkgtest"; }
    grep -q "^installed-programs *PASS" "$work/autopkgtest.log" || fail "autopkgtest: no pass"
    "${as_root[@]}" dpkg --remove wotd >/dev/null
fi

[[ $failed == 0 ]] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $failed
