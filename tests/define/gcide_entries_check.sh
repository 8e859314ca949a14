#!/usr/bin/env bash
# Holds wotd-define's reading of GCIDE to the entries' own bytes, over every entry dict-gcide
# holds: what is shown is UTF-8; no markup is left (braces, backslashes, source tags such as
# [1913 Webster] or --[RHUD], syllable marks in words, letter codes); and every word of the
# entry's text is shown as often as the entry holds it, authors and quotations included, but
# for the markup and the next entry's headword that dict-gcide's entries end with. The reading
# here is this script's own. Skipped (status 77) without dict-gcide.
#
# GCIDE writes Greek in Latin letters ("Gr. 'a`nqos"), which wotd-define shows in Greek ones
# (ἄνθος), each letter composed with its marks (NFC), wherever a word has an accent; the check
# reads them back. Left as GCIDE writes them,
# and so allowed here: Greek words without an accent, which no reader can tell from other
# text; powers (x^2 + y^n); a few words of GCIDE's own that look like Greek and are not
# (listed below); the codes it uses without saying what they stand for (listed below); and the
# one entry whose own text is broken ("Chiffo \Chif`fo\-niere").
set -u
source "$(dirname "$0")/../expect.sh"
dump=$1
gcide=/usr/share/dictd/gcide
[[ -r $gcide.index && -r $gcide.dict.dz ]] || { echo "SKIP: needs dict-gcide"; exit 77; }
english=/usr/share/dict/american-english-insane  # words a bracket may hold: [self], [men]
[[ -r $english ]] || { echo "SKIP: needs wamerican-insane"; exit 77; }
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

gzip -dc "$gcide.dict.dz" >"$work/text" || exit 1
"$dump" "$gcide.index" "$work/text" >"$work/shown" 2>"$work/err"
expect "every entry is read ($(head -c 300 "$work/err"))" test $? = 0
python3 - "$gcide.index" "$work/text" "$work/shown" "$english" >"$work/report" <<'PY'
import codecs, collections, multiprocessing, os, re, sys, unicodedata
index_file, text_file, shown_file, english_file = sys.argv[1:5]
text = open(text_file, 'rb').read()
# dict-gcide is UTF-8 but for a few bytes of Windows-1252.
codecs.register_error('cp1252', lambda e: (e.object[e.start:e.end].decode('cp1252', 'replace'), e.end))
source_word = re.compile(r'^(?:[0-9][0-9.,&]*|&|Webster|Suppl\.?|WordNet|PJC\.?|AS|RDH|RP|GG|'
                         r'Century|Dict\.,?|sense|MW10|MI11|WE1|RHUD|PC|CM|JG|#here)$')
def is_source(inside):
    words = [w for w in re.split(r'[\s+]+', inside) if w]
    return (bool(words) and all(source_word.match(w) for w in words)
            and any(not re.match(r'^[0-9.,&]+$', w) for w in words))
# Codes whose letters are ASCII, which join the letters around them into one word.
ascii_codes = {'ai': 'a', 'filig': 'fi', 'fllig': 'fl', 'fflig': 'ff', 'ffilig': 'ffi', 'ffllig': 'ffl'}
undefined_codes = {'als', 'ect', 'ecer', 'mtil', 'Crev', 'colret'}
insertions = {'rench'}  # an editor's letters in a word: "F[rench]"
english = set(open(english_file, encoding='utf-8').read().split())
def letters(s):
    return re.sub(r'[^A-Za-z]', '', s).lower()
def raw_words(raw):
    tags = [m for m in re.finditer(r'\[([^\[\]]*)\]', raw) if is_source(m.group(1))]
    t = raw
    if tags:  # the next entry's headword, after the last source tag
        rest = raw[tags[-1].end():]
        if rest.count('\n') <= 3 and len(rest) <= 120:
            t = raw[:tags[-1].end()]
    # A headword before its pronunciation is shown once, in syllables: the text before \X\
    # with X's letters goes.
    out, last = [], 0
    for m in re.finditer(r'\\([^\\]{1,120})\\', t):
        piece, want = t[last:m.start()], letters(m.group(1))
        for k in range(1, min(len(piece), 90) + 1):
            if letters(piece[-k:]) == want and (k == len(piece) or not piece[-k - 1].isalpha()):
                piece = piece[:-k]
                break
        out.append(piece + ' ' + m.group(0))
        last = m.end()
    out.append(t[last:])
    t = ''.join(out)
    def bracket(m):
        inside = m.group(1)
        if is_source(inside): return ' '
        if inside in ascii_codes: return ascii_codes[inside]
        if re.fullmatch(r'frac(\d{1,5}x\d{1,5}|\d\d)', inside): return ' '  # a fraction's numbers
        if ' ' not in inside and len(inside) <= 8 and not inside.endswith('.'): return '\0'
        return m.group(0)
    t = re.sub(r'\[([^\[\]]*)\]', bracket, t)
    # A respelling GCIDE lacks, "(?; 277)" or "(? or ?; 277)", or whose letters it lost in
    # part, "(r?f"?s;277)", is left out: the one after a headword's pronunciation.
    t = re.sub(r'\(\?( ?or \?)*(; ?\d+(, \d+)*)? *\)', ' ', t)
    t = re.sub(r'(\\[^\\\n]{1,120}\\\s*)\([^()\n]*\?[^()]*\)', r'\1 ', t)
    # Greek in Latin letters, a word with an accent after a vowel and none of c (but in ch), j
    # or v, is read without its marks; pronunciations between backslashes and braces hold none,
    # nor respellings in parentheses, with a stress after a letter or after a pronunciation.
    t = re.sub(r"""\\[^\\]*\\|\{[^{}]*\}|\((?!")[^()"]*[A-Za-z\]?]"[^()]*\)|(?<=\\ )\([^()]*\)|(?<![^\s(\[])['"]?[A-Za-z'"`^:,-]*[aehiouwyAEHIOUWY][`^][A-Za-z'"`^:,-]*(?=[\s,;.:)\]!'"]|$)""",
               lambda m: m.group(0) if m.group(0)[0] in '\\{(' or re.search('c(?!h)|[jvJV]', m.group(0))
               else re.sub(r"""['"`^:,]""", '', m.group(0)).replace('u', 'y'), t)
    # Braces go; where a word follows one it starts a word ("[See{Crumb}]", "{Shrank}or").
    t = re.sub(r'(?<=[A-Za-z])\}?\{(?=[A-Z])|\}(?=[A-Za-z])', ' ', t)
    t = re.sub(r'[{}]', '', t)
    t = re.sub(r'(?<=[A-Za-z\0])[*"`]+(?=[A-Za-z\0])', '', t)
    # A word that touches a code is shown joined to the code's letters.
    return collections.Counter(w.lower() for w in
                               re.findall(r'(?<![A-Za-z\0])[A-Za-z]{2,}(?![A-Za-z\0])', t))
greek = dict(zip('αβγδεζηθικλμνξοπρσςτυφχψωΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ',
                 'abgdezhqiklmnxoprsstyf\x01\x02wABGDEZHQIKLMNXOPRSTYF\x03\x04W'))
greek_pairs = {'\x01': 'ch', '\x02': 'ps', '\x03': 'Ch', '\x04': 'Ps'}
def shown_words(s):
    # Greek letters, and their marks, back to GCIDE's Latin letters: composed ones taken apart
    # first (Greek's letters and marks are Unicode's since 1.1, the same in every Python).
    s = ''.join(unicodedata.normalize('NFD', c) if '\u0370' <= c <= '\u03ff' or '\u1f00' <= c <= '\u1fff'
                else c for c in s)
    s = ''.join(greek_pairs.get(c, c) for c in s.translate(str.maketrans(greek)))
    s = re.sub('[\u0301\u0308\u0313\u0314\u0342\u0345]', '', s)
    s = re.sub(r'[·′″]', '', s)
    s = re.sub(r'(?<=[A-Za-z])[*"`]+(?=[A-Za-z])', '', s)
    return collections.Counter(w.lower() for w in re.findall(r'[A-Za-z]{2,}', s))
def leftover_code(body):
    for m in re.finditer(r'(?<=[A-Za-z])\[([^\]\s]{1,9})\]|\[([^\]\s]{1,9})\](?=[A-Za-z])', body):
        inside = m.group(1) or m.group(2)
        if (re.search(r'[0-9]', inside) or inside.endswith('.') or inside in undefined_codes
                or inside in insertions):
            continue
        if inside.lower() in english or inside in english:
            continue
        return m.group(0)
    return None
# misspelt: "counterfeit", and two with a c for a k (the second in dict-gcide 0.54)
not_greek = {'counterfe`t', 'panhgyrico`s', 'dermatico`s'}
def greek_left(body):
    for m in re.finditer(r"""(?<![^\s(\[])['"]?[A-Za-z'":,-]*[aehiouwyAEHIOUWY][`^][A-Za-z'"`^:,-]*(?=[\s,;.:)\]!'"]|$)""", body):
        word = m.group(0).rstrip(',:-')
        if word not in not_greek and not re.match(r'^[a-z]\^[-a-z0-9]{1,3}$', word):
            return m
    return None
def greek_decomposed(body):
    # A Greek letter with a mark after it that composes with it, as NFC would: fonts and the
    # console draw the composed letter.
    for m in re.finditer(r'[\u0370-\u03ff\u1f00-\u1fff][\u0300-\u036f]+', body):
        if unicodedata.normalize('NFC', m.group(0)) != m.group(0):
            return m
    return None
markup = [
    ('Greek in Latin letters', greek_left),
    ('Greek not composed', greek_decomposed),
    # Codes with digits, which the check of letter codes lets be: fractions, a formula's large
    # braces, a break, WordNet's sense marks.
    ('an author\'s dash left', lambda b: re.search(r'--[1-4] [A-Z][a-z]+\.', b)),
    ('a power in braces', lambda b: re.search(r'\^\{[-+0-9n]+\}', b)),
    ('a code of numbers', lambda b: re.search(r'\[(frac\d+(x\d+)?|[lr]brace\d|break|wns\d+=\d+)\]', b)),
    ('a brace', lambda b: re.search(r'[{}]', b)),
    ('a backslash', lambda b: re.search(r'\\', b)),
    ('a syllable mark in a word', lambda b: re.search(r'[A-Za-z]\*[A-Za-z](?<!M\*A)(?<!A\*S)(?<!S\*H)', b)),
    ('a source tag', lambda b: next((m for m in re.finditer(r'\[([^\[\]]*)\]', b) if is_source(m.group(1))), None)),
]
entries, current = [], None
for line in open(shown_file, 'rb'):
    line = line.rstrip(b'\n')
    if line.startswith(b'@ '):
        _, offset, length = line.split()
        current = [int(offset), int(length), []]
        entries.append(current)
    else:
        current[2].append(line)
def entry_faults(entry):
    offset, length, fields = entry
    try:
        body = '\n'.join(f.decode('utf-8')[2:] for f in fields)
    except UnicodeDecodeError:
        return [f'{offset}: not UTF-8']
    faults = []
    raw = text[offset:offset + length].decode('utf-8', errors='cp1252')
    # A formula's large braces are codes of their own ([lbrace2]), shown as braces.
    plain = body if '[lbrace2]' not in raw else re.sub(r'[{}]', ' ', body)
    for name, find in markup:
        if (found := find(plain)):
            faults.append(f'{offset}: {name}: {found.group(0)!r}')
    if (code := leftover_code(body)):
        faults.append(f'{offset}: a code: {code!r}')
    # GCIDE's marks of lost letters, shown as gaps: a run of them anywhere, and one alone in
    # the heading and the etymology, where no question is asked.
    # The heading's grammar stays in the heading: no text opens with "pl." but "pl. of Goose",
    # which is a definition, nor with the comma or bracket of a mistyped heading, but for two
    # typos left as they stand (",1 n.", "\ ](l[=u]").
    first = next((f[2:].decode('utf-8', errors='replace') for f in fields if f[:1] == b'P'), '')
    if (re.match(r'(?:pl|compar|superl)\. (?!of )|[,\]]', first) and
            not raw.startswith(('Itinerancy \\I*tin"er*an*cy\\', 'Leucocythaemia \\Leu`co'))):
        faults.append(f'{offset}: the heading\'s grammar opens the text: {first[:40]!r}')
    for line in fields:
        kind, shown = line[:1], line[2:].decode('utf-8', errors='replace')
        lone = kind in (b'H', b'E')
        if kind == b'H' and (twice := re.search(r'( \([^()]+\))\1', shown)):
            faults.append(f'{offset}: a label twice in the heading: {twice.group(0)!r}')
        if (mark := re.search(r'(?<![^\s(\["])\?%s(?=[\s,;.:)\]]|$)' % ('+' if lone else '{2,}'), shown)):
            faults.append(f'{offset}: a mark of lost letters: {shown[max(0, mark.start() - 20):mark.end() + 20]!r}')
    if raw.startswith('Chiffonier \\Chif`fo*nier"\\, fem. Chiffo'):
        return faults
    lost = raw_words(raw) - shown_words(body)
    # A label that the heading gives twice, before its etymology and after, is shown once.
    heading = raw.split('\n\n')[0]
    for label in set(re.findall(r'\(([A-Z][a-z]+)\.\)', heading)):
        lost[label.lower()] -= heading.count(f'({label}.)') - 1
    lost = +lost
    if lost:
        faults.append(f'{offset}: words lost: {" ".join(sorted(lost.elements()))}')
    return faults
seen = set()
faults = []
for offset, length, fields in entries:
    if (offset, length) in seen:
        faults.append(f'{offset}: shown twice')
    seen.add((offset, length))
# Each entry on its own, on every core, the faults in the entries' order.
# Workers forked, not started afresh (Python 3.14 starts them by default with a server that
# re-imports the script, which standard input cannot give).
with multiprocessing.get_context("fork").Pool(os.cpu_count()) as pool:
    for found in pool.imap(entry_faults, entries, chunksize=1000):
        faults.extend(found)
indexed = sum(1 for line in open(index_file, 'rb') if line.count(b'\t') == 2)
print(len(entries), indexed)
for fault in faults:
    print(fault)
PY
expect "the check runs" test $? = 0
read -r entries indexed <"$work/report"
expect "every entry of the index is read ($entries entries, $indexed index lines)" \
    test "${entries:-0}" -gt 120000 -a "${indexed:-0}" -gt 200000
faults=$(tail -n +2 "$work/report")
expect "every entry is shown whole and plain ($(echo "$faults" | grep -c .) faults: $(echo "$faults" | head -5 | tr '\n' ';'))" \
    test -z "$faults"
finish
