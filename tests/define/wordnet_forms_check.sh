#!/usr/bin/env bash
# Holds wotd-define's look-up in WordNet to WordNet's own browser: for every word of WordNet's
# exception lists, every shipped word, some everyday ones and phrases of the index with a word
# in the plural, the lemmas wotd-define heads its
# meaning with (LEMMA (PART)) are the ones `wn WORD -over` gives overviews of. Needs wn
# (package wordnet); skipped (status 77) without it. Names every word that differs.
set -u
define=$1
words_file=$2
wordnet=/usr/share/wordnet
command -v wn >/dev/null && [[ -r $wordnet/index.noun ]] || { echo "SKIP: needs wn and wordnet-base"; exit 77; }

# Where wotd-define and wn differ on purpose, and why.
#   aurar, involucra: two exception lines each (aurar aura, aurar aurum); wn reads the first
#     only, wotd-define every one.
#   co-ordinate, vagi: wn shows one lemma twice (coordinate under both spellings; vagus, a
#     lemma in both the noun's exception list and its index); wotd-define shows each once.
#   figs.: wn's rules strip the s of "figs." to find "fig." under "fig"; a full stop is not a
#     suffix rule's.
#   a.s_a._michelson: likewise, wn strips the s after the full stop of "a.s" in a phrase,
#     though "a." is no lemma of its own.
known=" aurar involucra co-ordinate vagi figs. a.s_a._michelson "

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

everyday="better teeth axes saw geese is toper discuss handsful mouthsful bains_marie
    feet mice children went was were best worse men women data lives leaves ran bought
    thought caught knives wolves oxen criteria phenomena analyses crises larger happier
    stopped running swimming as us os T.V. a.m. U.S.A. D.C. lb. ft. corp. i.e. C.I.A. f.b.i."
# Phrases with a word put in the plural: one noun phrase of the index in every 50, each with
# its first word and with its last word given an s (mardis_gras, whose mardi is no lemma).
phrases() {
    grep -v '^ ' "$wordnet/index.noun" | cut -d' ' -f1 | grep '_' | awk 'NR % 50 == 0' |
        awk '{ first = $0; sub(/_/, "s_", first); print first; print $0 "s" }'
}
{
    cut -d' ' -f1 "$wordnet"/*.exc
    tr -d '\r' <"$words_file"
    printf '%s\n' $everyday mardis_gras sons_in_law lilies_of_the_valley
    phrases
} | LC_ALL=C sort -u >"$work/words"

# Each word's lemmas as "WORD<TAB>PART LEMMA", spellings compared without case or separators;
# the words in batches, a batch to each processor.
ours() {
    for word; do
        "$define" "$word" 2>/dev/null | awk -v w="$word" '
            /^\(WordNet/ { exit }
            /^[^ ].* \((noun|verb|adjective|adverb)\)/ {
                part = $0; sub(/.*\(/, "", part); sub(/\).*/, "", part)
                sub(/adjective/, "adj", part); sub(/adverb/, "adv", part)
                lemma = $0; sub(/ \((noun|verb|adjective|adverb)\).*/, "", lemma)
                gsub(/[ _-]/, "", lemma); print w "\t" part " " tolower(lemma) }'
    done
}
theirs() {
    for word; do
        # Each lemma's own line, "The noun tv has 2 senses": an overview is headed by the word as
        # typed (t.v.), and one overview may hold two lemmas (u.s.a. and usa).
        wn "${word//_/ }" -over 2>/dev/null | awk -v w="$word" '
            /^The (noun|verb|adj|adv) .* has [0-9]+ senses? / {
                lemma = $0; sub(/^The [a-z]+ /, "", lemma); sub(/ has [0-9]+ senses? .*/, "", lemma)
                gsub(/[ _-]/, "", lemma); print w "\t" $2 " " tolower(lemma) }'
    done
}
export define
export -f ours theirs
for side in ours theirs; do
    xargs -d '\n' -n 100 -P "$(nproc)" bash -c "$side"' "$@"' _ <"$work/words" |
        LC_ALL=C sort -u >"$work/$side"
done

lemmas() { awk -F'\t' -v w="$1" '$1 == w { print $2 }' "$2" | paste -sd,; }
failed=0
for word in $(LC_ALL=C comm -3 "$work/ours" "$work/theirs" | sed 's/^\t//' | cut -f1 | LC_ALL=C sort -u); do
    [[ $known == *" $word "* ]] && continue
    echo "$word: wotd-define $(lemmas "$word" "$work/ours") | wn $(lemmas "$word" "$work/theirs")"
    failed=1
done
count=$(wc -l <"$work/words")
((failed)) || echo "wotd-define finds the lemmas wn finds for all $count words"
exit "$failed"
