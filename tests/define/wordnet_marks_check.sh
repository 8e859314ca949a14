#!/usr/bin/env bash
# Holds wotd-define's offensive-word check to a reading of WordNet of this script's own, over
# every lemma of every part of speech: the lemmas the check marks (never shown as synonyms) are
# exactly those that some synset of theirs marks, by a usage domain of obscenity or vulgarism,
# ethnic slur or disparagement (from the whole synset, or from the one word), by a gloss whose
# definition opens with such a label, or by an example that names the word so. Then the cases
# that showed an offensive synonym, or hid a harmless one, or an example with a marked word,
# through wotd-define itself. Skipped
# (status 77) without wordnet-base.
set -u
source "$(dirname "$0")/../expect.sh"
dump=$1
define=$2
wordnet=/usr/share/wordnet
[[ -r $wordnet/index.noun ]] || { echo "SKIP: needs wordnet-base"; exit 77; }
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

"$dump" "$wordnet" >"$work/ours" 2>"$work/err"
expect "the check reads every lemma ($(head -c 300 "$work/err"))" test $? = 0
python3 - "$wordnet" >"$work/theirs" <<'PY'
import re, sys
wn = sys.argv[1]
labels = ('offensive', 'obscene', 'vulgar', 'disparaging', 'derogatory')
domain_names = {'obscenity', 'vulgarism', 'ethnic_slur', 'disparagement', 'derogation'}
opening = re.compile(r'^(?:an? )?(?:%s)(?: slang)? (?:terms?|names?|words?|expressions?|slang)\b'
                     % '|'.join(labels))
naming = re.compile(r"`([^']+)' is (?:an? )?(?:%s)\b" % '|'.join(labels))
def key(word):
    return re.sub(r'\([a-z]*\)$', '', word).lower()
synsets, lemmas = {}, set()
for pos in ('noun', 'verb', 'adj', 'adv'):
    for line in open(f'{wn}/index.{pos}', encoding='latin-1'):
        if not line.startswith(' '):
            lemmas.add(line.split(' ', 1)[0])
    for line in open(f'{wn}/data.{pos}', encoding='latin-1'):
        if line.startswith(' '):
            continue
        body, _, gloss = line.partition(' | ')
        f = body.split()
        n = int(f[3], 16)
        at = 4 + 2 * n
        pointers = [f[at + 1 + 4 * k:at + 5 + 4 * k] for k in range(int(f[at]))]
        synsets[(pos[0], int(f[0]))] = ([key(w) for w in f[4:at:2]], pointers, gloss.strip())
domains = {k for k, (words, _, _) in synsets.items() if k[0] == 'n' and domain_names & set(words)}
marked = set()
for (pos, offset), (words, pointers, gloss) in synsets.items():
    for symbol, target, target_pos, source_target in pointers:
        if symbol == ';u' and (target_pos, int(target)) in domains:
            source = int(source_target[:2], 16)
            marked.update(w for j, w in enumerate(words, 1) if source in (0, j))
    definition = gloss.split('"')[0].strip().lower()
    labelled = False
    while definition.startswith('(') and ')' in definition:
        label, _, definition = definition[1:].partition(')')
        definition = definition.strip()
        labelled = labelled or label in labels + ('ethnic slur',)
    if labelled or opening.match(definition):
        marked.update(words)
    for example in re.findall(r'"([^"]*)"', gloss):
        marked.update(w.lower().replace(' ', '_') for w in naming.findall(example))
print('\n'.join(sorted(marked & lemmas)))
PY
LC_ALL=C sort -o "$work/ours" "$work/ours"
LC_ALL=C sort -o "$work/theirs" "$work/theirs"
expect "WordNet's marks, over all $(wc -l <"$work/theirs") lemmas marked, agree (only ours: $(comm -23 "$work/ours" "$work/theirs" | head -5 | tr '\n' ' '); only theirs: $(comm -13 "$work/ours" "$work/theirs" | head -5 | tr '\n' ' '))" \
    cmp -s "$work/ours" "$work/theirs"
expect "the marks found some words (a check that marks none proves nothing)" test "$(wc -l <"$work/theirs")" -gt 100

# synonyms WORD: the synonyms wotd-define shows for the word, over all its senses, one a line.
synonyms() {
    COLUMNS=1000 "$define" --gcide= -- "$1" | sed -n 's/^ *synonyms: //p' | sed 's/, /\n/g'
}
while IFS='|' read -r word hidden shown; do
    got=$(synonyms "$word")
    for w in $hidden; do
        expect "$word: no ${w//_/ } among its synonyms" test "$(grep -cxF "${w//_/ }" <<<"$got")" = 0
    done
    for w in $shown; do
        expect "$word: ${w//_/ } among its synonyms" grep -qxF "${w//_/ }" <<<"$got"
    done
done <<'TABLE'
micturate|piss pee|urinate piddle
bally|fucking|
immaculate|spic|spotless
tinkle|chink|
tire|fag|
stool|shit crap|
Roman|papist|
gay|queer|homosexual
vulgar||coarse common crude earthy
female genitalia|fanny|female_genitals
assail||attack
fetid||funky
hornswoggle|gyp gip|swindle
TABLE
# Examples that hold a marked word, WordNet's or one of wotd-define's own: left out, the
# others kept.
while IFS='|' read -r word gone kept; do
    out=$("$define" --gcide= "$word" 2>/dev/null)
    expect "$word: no example with \"$gone\"" test "$(grep -ciF -- "$gone" <<<"$out")" = 0
    expect "$word: its other examples kept (\"$kept\")" grep -qF -- "$kept" <<<"$out"
done <<'TABLE'
hornswoggle|gypped|He swindled me
arrant|sodding|an arrant fool
TABLE
finish
