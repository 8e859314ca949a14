#!/usr/bin/env bash
# Prints the directory of Unicode's character database of the version the tables made from it
# follow (src/companions/character_widths.inc and src/define/greek_compositions.inc name it),
# for WOTD_UNICODE_DATA: this machine's, where
# Debian's unicode-data here is of that version, else one kept in CACHE, fetched once through
# apt from Debian unstable's unicode-data, on the mirror this machine's apt uses. Fails where
# neither is of that version: the table is then to be made again from the newer data.
#   tests/unicode_data.sh CACHE
set -euo pipefail
source_dir=$(realpath "$(dirname "$0")/..")
cache=$1
version=$(sed -n 's/^constexpr std::string_view table_version = "\(.*\)";$/\1/p' \
    "$source_dir/src/companions/character_widths.inc")
files=(UnicodeData EastAsianWidth DerivedCoreProperties CompositionExclusions)
of_version() {
    local file
    for file in "${files[@]}"; do [[ -s $1/$file.txt ]] || return 1; done
    head -n 1 "$1/EastAsianWidth.txt" | grep -qx "# EastAsianWidth-$version.txt"
}
if of_version /usr/share/unicode; then echo /usr/share/unicode; exit 0; fi
kept=$cache/unicode-$version
if of_version "$kept"; then echo "$kept"; exit 0; fi

apt_dir=$(mktemp -d)
trap 'rm -rf "$apt_dir"' EXIT
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
uri=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources | head -n 1)
echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri sid main" >"$apt_dir/sources.list"
options=(-o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
    -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/parts"
    -o Acquire::Check-Valid-Until=false -o Debug::NoLocking=1)
apt-get "${options[@]}" update >"$apt_dir/log" 2>&1 ||
    { echo "unicode_data.sh: apt-get update: $(tail -n 1 "$apt_dir/log")" >&2; exit 1; }
(cd "$apt_dir" && apt-get "${options[@]}" download unicode-data >"$apt_dir/log" 2>&1) ||
    { echo "unicode_data.sh: apt-get download: $(tail -n 1 "$apt_dir/log")" >&2; exit 1; }
dpkg-deb -x "$apt_dir"/unicode-data_*.deb "$apt_dir/root"
if ! of_version "$apt_dir/root/usr/share/unicode"; then
    echo "unicode_data.sh: unstable's unicode-data holds Unicode" \
        "$(head -n 1 "$apt_dir/root/usr/share/unicode/EastAsianWidth.txt" | tr -dc '0-9.' | sed 's/\.$//'),"\
        "the table $version: make it again (tools/character_widths.py)" >&2
    exit 1
fi
rm -rf "$kept.part" && mkdir -p "$kept.part"
for file in "${files[@]}"; do cp "$apt_dir/root/usr/share/unicode/$file.txt" "$kept.part/"; done
# The very files the tables were made from: the SHA-256 their headers name.
sed -n 's|^//   \([A-Za-z]*\.txt\) \([0-9a-f]\{64\}\)$|\2  \1|p' "$source_dir/src/companions/character_widths.inc" \
    "$source_dir/src/define/greek_compositions.inc" | sort -u |
    (cd "$kept.part" && sha256sum --check --quiet) >&2 ||
    { echo "unicode_data.sh: unstable's files of Unicode $version are not the tables'" >&2; exit 1; }
rm -rf "$kept" && mv "$kept.part" "$kept"
echo "$kept"
