#include "gcide_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "greek_letters.h"
#include "text_columns.h"

namespace wotd {

namespace {

struct Code {
    std::string_view name, letters;
};

// GCIDE's codes, as dict-gcide writes them. Vowels: 'x acute, `x grave, ^x circumflex, "x
// diaeresis, ~x tilde, =x macron (long), x^ breve (short), .x the dot of ask (ȧ) or, on a
// consonant, of Sanskrit and Arabic (ṛ), *x a ring. Webster's semi-long vowels (senate, event,
// obey, unite), printed with a lighter macron, are shown with the macron.
constexpr auto codes = std::to_array<Code>({
    {"'a", "á"},
    {"'e", "é"},
    {"'i", "í"},
    {"'o", "ó"},
    {"'u", "ú"},
    {"'y", "ý"},
    {"'A", "Á"},
    {"'E", "É"},
    {"'I", "Í"},
    {"'O", "Ó"},
    {"'U", "Ú"},
    {"'c", "ć"},
    {"'n", "ń"},
    {"'s", "ś"},
    {"`a", "à"},
    {"`e", "è"},
    {"`i", "ì"},
    {"`o", "ò"},
    {"`u", "ù"},
    {"`A", "À"},
    {"`E", "È"},
    {"^a", "â"},
    {"^e", "ê"},
    {"^i", "î"},
    {"^o", "ô"},
    {"^u", "û"},
    {"^A", "Â"},
    {"^E", "Ê"},
    {"^O", "Ô"},
    {"\"a", "ä"},
    {"\"e", "ë"},
    {"\"i", "ï"},
    {"\"o", "ö"},
    {"\"u", "ü"},
    {"\"y", "ÿ"},
    {"\"A", "Ä"},
    {"\"E", "Ë"},
    {"\"I", "Ï"},
    {"\"O", "Ö"},
    {"\"U", "Ü"},
    {"~a", "ã"},
    {"~e", "ẽ"},
    {"~i", "ĩ"},
    {"~n", "ñ"},
    {"~o", "õ"},
    {"~u", "ũ"},
    {"~A", "Ã"},
    {"~N", "Ñ"},
    {"~O", "Õ"},
    {"=a", "ā"},
    {"=e", "ē"},
    {"=i", "ī"},
    {"=o", "ō"},
    {"=u", "ū"},
    {"=y", "ȳ"},
    {"=A", "Ā"},
    {"=E", "Ē"},
    {"=I", "Ī"},
    {"=O", "Ō"},
    {"=U", "Ū"},
    {"=ae", "ǣ"},
    {"=AE", "Ǣ"},
    {"=oo", "o͞o"},
    {"a^", "ă"},
    {"e^", "ĕ"},
    {"i^", "ĭ"},
    {"o^", "ŏ"},
    {"u^", "ŭ"},
    {"y^", "y̆"},
    {"A^", "Ă"},
    {"E^", "Ĕ"},
    {"I^", "Ĭ"},
    {"O^", "Ŏ"},
    {"U^", "Ŭ"},
    {"oo^", "o͝o"},
    {"-a", "ā"},
    {"-e", "ē"},
    {"-i", "ī"},
    {"-o", "ō"},
    {"-u", "ū"},
    {"asl", "ā"},
    {"esl", "ē"},
    {"osl", "ō"},
    {"usl", "ū"},
    {"imac", "ī"},
    {"amac", "ā"},
    {"emac", "ē"},
    {"omac", "ō"},
    {"umac", "ū"},
    {"aum", "ä"},
    {"add", "a̤"},
    {"udd", "ṳ"},
    {".a", "ȧ"},
    {".u", "u̇"},
    {".e", "ė"},
    {".o", "ȯ"},
    {".c", "ś"},
    {".d", "ḍ"},
    {".h", "ḥ"},
    {".l", "ḷ"},
    {".m", "ṃ"},
    {".n", "ṇ"},
    {".r", "ṛ"},
    {".s", "ṣ"},
    {".t", "ṭ"},
    {".z", "ẓ"},
    {"dsdot", "ḍ"},
    {"lsdot", "ḷ"},
    {"tsdo", "ṭ"},
    {"zdot", "ż"},
    {"mdot", "ṁ"},
    {"*a", "å"},
    {"*A", "Å"},
    {"*u", "ů"},
    {",c", "ç"},
    {",C", "Ç"},
    {"ccaron", "č"},
    {"ccar", "č"},  // dict-gcide 0.54 writes it so too (Mohorovi[ccar]i[cacute])
    {"cacute", "ć"},
    {"ncir", "n̂"},
    {"ng", "ṉ"},
    {"th", "t͟h"},
    {"eth", "ð"},
    {"thorn", "þ"},
    {"yogh", "ȝ"},
    {"ae", "æ"},
    {"AE", "Æ"},
    {"oe", "œ"},
    {"OE", "Œ"},
    {"schwa", "ə"},
    {"ai", "a"},
    {"asper", "ʽ"},
    {"spasp", "ʽ"},
    // Greek letters.
    {"alpha", "α"},
    {"beta", "β"},
    {"gamma", "γ"},
    {"Gamma", "Γ"},
    {"delta", "δ"},
    {"Delta", "Δ"},
    {"epsilon", "ε"},
    {"zeta", "ζ"},
    {"eta", "η"},
    {"theta", "θ"},
    {"Theta", "Θ"},
    {"iota", "ι"},
    {"kappa", "κ"},
    {"lambda", "λ"},
    {"Lambda", "Λ"},
    {"mu", "μ"},
    {"MU", "Μ"},
    {"nu", "ν"},
    {"xi", "ξ"},
    {"omicron", "ο"},
    {"Omicron", "Ο"},
    {"pi", "π"},
    {"Pi", "Π"},
    {"rho", "ρ"},
    {"RHO", "Ρ"},
    {"sigma", "σ"},
    {"Sigma", "Σ"},
    {"sigmat", "ς"},
    {"tau", "τ"},
    {"upsilon", "υ"},
    {"Upsilon", "Υ"},
    {"phi", "φ"},
    {"Phi", "Φ"},
    {"chi", "χ"},
    {"Chi", "Χ"},
    {"psi", "ψ"},
    {"Psi", "Ψ"},
    {"omega", "ω"},
    {"Omega", "Ω"},
    {"digamma", "ϝ"},
    // Signs.
    {"root", "√"},
    {"cuberoot", "∛"},
    {"nabla", "∇"},
    {"crescent", "⏑"},  // a short syllable in a metre, beside "--" for a long one
    {"~l", "l̃"},
    {"deg", "°"},
    {"min", "′"},
    {"sec", "″"},
    {"prime", "′"},
    {"bprime", "″"},
    {"sect", "§"},
    {"para", "¶"},
    {"pounds", "£"},
    {"middot", "·"},
    {"times", "×"},
    {"divby", "/"},
    {"div", "÷"},
    {"dagger", "†"},
    {"dag", "†"},
    {"ddag", "‡"},
    {"rarr", "→"},
    {"larr", "←"},
    {"nbsp", " "},
    {"ldqo", "“"},
    {"rdqo", "”"},
    {"lsquo", "‘"},
    {"rsquo", "’"},
    {"flat", "♭"},
    {"sharp", "♯"},
    {"natural", "♮"},
    {"hand", "☞"},
    {"ounceap", "℥"},
    {"libra", "℔"},
    {"breve", "˘"},
    {"umlaut", "¨"},
    {"lbrace2", "{"},  // the large braces around a formula
    {"rbrace2", "}"},
    {"frac12", "½"},
    {"frac13", "⅓"},
    {"frac14", "¼"},
    {"frac23", "⅔"},
    {"frac34", "¾"},
    {"filig", "fi"},
    {"fllig", "fl"},
    {"fflig", "ff"},
    {"ffilig", "ffi"},
    {"ffllig", "ffl"},
});

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether a bracket's text names only where the text came from: [1913 Webster], [PJC],
// [Webster 1913 Suppl. + WordNet 1.5]. A label such as [Obs.] or [Scot.] is not one.
bool is_source_tag(std::string_view inside) {
    // The longest of GCIDE's is 39 bytes: a longer bracket is read no further, so that a text
    // of many brackets costs its length.
    if (inside.size() > 120) return false;
    constexpr std::array<std::string_view, 21> sources{
        "Webster", "Suppl.", "WordNet", "PJC",  "PJC.",  "AS",     "RDH",
        "RP",      "GG",     "Century", "CM",   "Dict.", "Dict.,", "sense",
        "MW10",    "MI11",   "WE1",     "RHUD", "PC",    "#here",  "JG"};
    bool named = false;
    for (std::size_t at = 0; at < inside.size();) {
        const std::size_t end = std::min(inside.find_first_of(" +", at), inside.size());
        const std::string_view word = inside.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        // A year, an edition, senses: "1913", "1.5", "1,2,3", "&".
        if (std::all_of(word.begin(), word.end(),
                        [](char c) { return is_digit(c) || c == '.' || c == ',' || c == '&'; }))
            continue;
        if (std::find(sources.begin(), sources.end(), word) == sources.end()) return false;
        named = true;
    }
    return named;
}

// Where each bracket, parenthesis and brace of a text closes, counting those of its kind
// nested in it; found in one pass, so that a text of many brackets costs no more than its
// length.
class Closings {
public:
    explicit Closings(std::string_view text) : text_(text) {}
    // Where the bracket at `open` closes; npos if it does not. The table is made at the first
    // question: most texts asked none.
    std::size_t at(std::size_t open) const {
        if (closes_.empty()) make();
        return closes_[open];
    }

private:
    void make() const {
        closes_.assign(text_.size(), std::string_view::npos);
        std::array<std::vector<std::size_t>, 3> open;
        const auto shut = [&](std::size_t kind, std::size_t i) {
            if (open[kind].empty()) return;
            closes_[open[kind].back()] = i;
            open[kind].pop_back();
        };
        // Each byte's part: 1 to 3 open a bracket, a parenthesis and a brace, 4 to 6 close one.
        static constexpr std::array<std::uint8_t, 256> parts = [] {
            std::array<std::uint8_t, 256> table{};
            table['['] = 1, table['('] = 2, table['{'] = 3;
            table[']'] = 4, table[')'] = 5, table['}'] = 6;
            return table;
        }();
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const std::uint8_t part = parts[static_cast<unsigned char>(text_[i])];
            if (part == 0) continue;
            if (part <= 3)
                open[part - 1u].push_back(i);
            else
                shut(part - 4u, i);
        }
    }

    std::string_view text_;
    mutable std::vector<std::size_t> closes_;
};

// A fraction GCIDE writes as a code of its numbers: [frac67] is 6⁄7, and, where either number
// has more than one digit, an x between them: [frac1x100] is 1⁄100. Its two numbers; empty
// where the code is none.
std::pair<std::string_view, std::string_view> fraction_code(std::string_view code) {
    if (!code.starts_with("frac")) return {};
    code.remove_prefix(4);
    const auto digits = [](std::string_view s) {
        return !s.empty() && s.size() <= 5 && s.find_first_not_of("0123456789") == s.npos;
    };
    if (const std::size_t x = code.find('x'); x != code.npos) {
        if (digits(code.substr(0, x)) && digits(code.substr(x + 1)))
            return {code.substr(0, x), code.substr(x + 1)};
        return {};
    }
    if (code.size() == 2 && digits(code)) return {code.substr(0, 1), code.substr(1)};
    return {};
}

// Codes that stand for nothing a reader sees: a break in the text, and a mark of which
// WordNet sense a definition matches ([wns16=2]).
bool is_unshown_code(std::string_view code) {
    return code == "break" || (code.starts_with("wns") && code.size() > 3 &&
                               code.find_first_not_of("0123456789=", 3) == std::string_view::npos);
}

// A code at `at` (an opening bracket): its letters (a fraction's numbers, where it is one),
// and the length of the code with brackets; a length of 0 where no code opens there.
struct CodeAt {
    std::string_view letters;
    std::size_t length = 0;
    std::pair<std::string_view, std::string_view> fraction;
};
CodeAt code_at(std::string_view text, std::size_t at) {
    const std::size_t shut = text.substr(0, at + 16).find(']', at);
    if (shut == std::string_view::npos) return {};
    const std::string_view code = text.substr(at + 1, shut - at - 1);
    const std::size_t length = shut - at + 1;
    if (const std::string_view letters = gcide_letters(code); !letters.empty())
        return {letters, length, {}};
    if (const auto fraction = fraction_code(code); !fraction.first.empty())
        return {{}, length, fraction};
    if (is_unshown_code(code)) return {{}, length, {}};
    return {};
}

// Where a code opens at `at`, its letters onto `out`, and `at` onto its closing bracket.
bool take_code(std::string_view text, std::size_t& at, std::string& out) {
    const CodeAt code = code_at(text, at);
    if (code.length == 0) return false;
    if (!code.fraction.first.empty()) {
        out += code.fraction.first;
        out += "\u2044";  // the fraction slash
        out += code.fraction.second;
    }
    out += code.letters;
    at += code.length - 1;
    return true;
}

// Whether text in parentheses is a respelling, marked for syllables and stress within its
// words, and not a quotation ("as if") or a name in braces ({Po["o]c[ae]tes}). The longest of
// GCIDE's respellings is under 100 bytes.
bool is_respelling(std::string_view inside) {
    if (inside.size() > 160 || inside.find('{') != std::string_view::npos) return false;
    // A syllable mark within a word, or a stress after a letter ("k[=o]r` d[aum]r`m[=a]"");
    // not a quotation, which opens with a quote, nor the accents of GCIDE's Greek ('a`nqos).
    if (inside.starts_with('"') || inside.find(" \"") != std::string_view::npos) return false;
    for (std::size_t i = 1; i < inside.size(); ++i) {
        const char before = inside[i - 1];
        if (inside[i] == '*' && before != ' ' && i + 1 < inside.size() && inside[i + 1] != ' ')
            return true;
        if (inside[i] == '"' && (is_letter(before) || before == ']' || before == '?')) return true;
    }
    return false;
}

// Whether a word is marked for syllables ("Be*witch"ing*ness"): a syllable mark between two
// letters. Greek written in Latin letters ("a"i^ma") has none.
bool is_marked_word(std::string_view word) {
    const auto in_word = [](char c) {
        return is_letter(c) || static_cast<unsigned char>(c) >= 0x80;
    };
    for (std::size_t i = 1; i + 1 < word.size() && i < 60; ++i)
        if (word[i] == '*' && in_word(word[i - 1]) && in_word(word[i + 1])) return true;
    return false;
}

// GCIDE writes "?" where its source's letters were lost, most often Greek ("Gr. ?, from ?",
// "?????????"), and a respelling it lacks as "(?; 277)", a question mark and the section of
// the guide to pronunciation. Such a mark, standing as a word (a run of them anywhere; one
// alone where `lone` says, as in an etymology, where no question is asked), is shown as "…".
std::string with_gaps_shown(std::string_view text, bool lone) {
    const auto opens = [](char c) { return c == ' ' || c == '(' || c == '[' || c == '"'; };
    const auto closes = [](char c) {
        return c == ' ' || c == ',' || c == ';' || c == '.' || c == ':' || c == ')' || c == ']';
    };
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != '?' || (at > 0 && !opens(text[at - 1]))) {
            out += text[at++];
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && text[end] == '?') ++end;
        if ((end < text.size() && !closes(text[end])) || (end - at == 1 && !lone)) {
            out.append(text.substr(at, end - at));
        } else {
            out += "…";
        }
        at = end;
    }
    return out;
}

// The heading with a label that GCIDE gives twice, before the etymology and after it ("n. pl.
// (Bot.) [NL. ...] (Bot.)"), once.
std::string without_repeated_labels(std::string heading) {
    for (std::size_t open = heading.find(" ("); open != std::string::npos;
         open = heading.find(" (", open + 1)) {
        const std::size_t shut = heading.find(')', open);
        if (shut == std::string::npos) break;
        const std::string label = heading.substr(open, shut - open + 1);
        if (heading.compare(shut + 1, label.size(), label) == 0)
            heading.erase(shut + 1, label.size());
    }
    return heading;
}

// Whether a respelling has lost letters, which GCIDE marks "?": one it lacks altogether ("?",
// "? or ?", each with the section of the guide to pronunciation, "?; 277"), or one whose
// letters it lost in part ("r?f"?s;277"), which would mislead a reader more than none.
bool is_lacking_respelling(std::string_view respelling) {
    return respelling.find('?') != std::string_view::npos;
}

// Whether "--" at `at` names who said or wrote what goes before: "--Shak.", "(--Gen. i. 2)",
// a numbered book of the Bible among them ("--2 Sam. i. 27").
bool is_attribution(std::string_view text, std::size_t at) {
    const auto capital = [&](std::size_t i) {
        return i < text.size() && text[i] >= 'A' && text[i] <= 'Z';
    };
    if (!text.substr(at).starts_with("--")) return false;
    if (at + 2 < text.size() && text[at + 2] >= '1' && text[at + 2] <= '4' &&
        at + 3 < text.size() && text[at + 3] == ' ')
        return capital(at + 4);
    return capital(at + 2);
}

// A power GCIDE writes in braces, x^{2} or 10^{-9}, in superscript figures; the length of
// "^{...}" where all of it has one, else 0.
std::size_t take_superscript(std::string_view text, std::size_t at, std::string& out) {
    const std::size_t shut = text.find('}', at);
    if (!text.substr(at).starts_with("^{") || shut == std::string_view::npos || shut == at + 2 ||
        shut - at > 12)
        return 0;
    constexpr std::string_view plain_forms = "0123456789-+n";
    constexpr std::array<std::string_view, 13> raised{"⁰", "¹", "²", "³", "⁴", "⁵", "⁶",
                                                      "⁷", "⁸", "⁹", "⁻", "⁺", "ⁿ"};
    std::string figures;
    for (const char c : text.substr(at + 2, shut - at - 2)) {
        const std::size_t form = plain_forms.find(c);
        if (form == std::string_view::npos) return 0;
        figures += raised[form];
    }
    out += figures;
    return shut - at + 1;
}

// Text with its markup taken out: codes as letters, source tags (with the "--" some have) and
// braces dropped, and the syllable marks within braces (cross-references and run-on words:
// {Fa*cin"o*rous*ness}); pronunciations between backslashes dropped, and respellings in a
// reader's notation; an author's "--" as a dash; spaces that the cuts doubled, and before a
// stop, closed up.
std::string plain(std::string_view text) {
    std::string out;
    const Closings closings(text);
    bool in_braces = false;
    bool in_marked_word = false;  // a run-on word outside braces: "-- Be*witch"ing*ness"
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool out_word_starts = out.empty() || out.back() == ' ';
        const bool text_word_starts =
            i == 0 || text[i - 1] == ' ' || text[i - 1] == '(' || text[i - 1] == '[';
        if (c == ' ') in_marked_word = false;
        if (c != ' ' && !in_braces && (out_word_starts || text_word_starts)) {
            // Most words hold no mark at all, and are looked at no further; no mark is looked
            // for past the 60 bytes both tests read, so that a text of no spaces costs its length.
            const std::string_view ahead = text.substr(i, 64);
            const std::string_view word = ahead.substr(0, ahead.find(' '));
            const bool marks = word.find_first_of("*`^") != std::string_view::npos;
            if (out_word_starts) in_marked_word = marks && is_marked_word(word);
            if (text_word_starts && marks && !in_marked_word) {
                if (const std::size_t greek = greek_word_length(text.substr(i)); greek > 0) {
                    out += greek_letters(text.substr(i, greek));
                    i += greek - 1;
                    continue;
                }
            }
        }
        if (c == '[') {
            if (take_code(text, i, out)) continue;
            const std::size_t shut = closings.at(i);
            if (shut != std::string_view::npos && is_source_tag(text.substr(i + 1, shut - i - 1))) {
                if (out.ends_with("--")) out.resize(out.size() - 2);
                i = shut;
                continue;
            }
        }
        if (c == '(') {  // a respelling: (ŏb"ĕ*lī)
            const std::size_t shut = closings.at(i);
            if (shut != std::string_view::npos && is_respelling(text.substr(i + 1, shut - i - 1))) {
                out += '(';
                out += reader_notation(text.substr(i + 1, shut - i - 1));
                out += ')';
                i = shut;
                continue;
            }
        }
        if (c == '^') {
            if (const std::size_t power = take_superscript(text, i, out); power > 0) {
                i += power - 1;
                continue;
            }
        }
        if (c == '\\') {  // a pronunciation, or a stray backslash
            const std::size_t close = text.find('\\', i + 1);
            if (close != std::string_view::npos) i = close;
            continue;
        }
        if (c == '{' || c == '}') {
            in_braces = c == '{';
            // "[See{Curse}.]", but not a respelling's "m{?n}".
            if (c == '{' && !out.empty() && is_letter(out.back()) && i + 1 < text.size() &&
                text[i + 1] >= 'A' && text[i + 1] <= 'Z')
                out += ' ';
            // "{Maneuvered}or {Manoeuvred}": the word after a brace a space apart.
            if (c == '}' && i + 1 < text.size() && is_letter(text[i + 1])) out += ' ';
            continue;
        }
        if ((in_braces || in_marked_word) && (c == '*' || c == '"' || c == '`')) continue;
        if (c == '-' && is_attribution(text, i)) {
            if (out.empty() || out.back() != '(') out += "—";  // "(--Gen. i. 2)" as "(Gen. i. 2)"
            ++i;
            continue;
        }
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        if ((c == ',' || c == '.' || c == ';') && !out.empty() && out.back() == ' ') out.pop_back();
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The words of a heading after its pronunciation: the part of speech and its kin, in lower
// case and shortened (n., v. t., a., pl., imp. & p. p., n.pl.), "&" and "or"; a word that runs
// on into a bracket ("n.[L.") is read up to it. A word of the definition ("money.") is none.
bool is_grammar(std::string_view word) {
    constexpr auto abbreviations = std::to_array<std::string_view>(
        {"a",      "abbr",   "abl",  "adj",   "ads",     "adv",    "art",   "cf",     "collect",
         "comp",   "compar", "conj", "contr", "contrac", "def",    "dim",   "etc",    "etymol",
         "f",      "fem",    "fr",   "i",     "imp",     "impers", "indef", "indic",  "inf",
         "interj", "m",      "masc", "n",     "obj",     "obs",    "p",     "peop",   "pers",
         "phr",    "pl",     "poet", "poss",  "pr",      "pred",   "pref",  "prefix", "prenom",
         "prep",   "pren",   "pres", "pret",  "pron",    "prop",   "sing",  "suff",   "suffix",
         "superl", "t",      "vb",   "v"});
    if (word == "&" || word == "or") return true;
    while (!word.empty() && (word.back() == ',' || word.back() == ';')) word.remove_suffix(1);
    if (word.empty() || word == ".") return true;  // the comma after the pronunciation
    if (word.back() != '.' || word[0] < 'a' || word[0] > 'z') return false;
    word = word.substr(0, word.find_first_of("[("));
    for (std::size_t at = 0; at < word.size();) {
        const std::size_t stop = std::min(word.find('.', at), word.size());
        const std::string_view piece = word.substr(at, stop - at);
        if (!piece.empty() &&
            std::find(abbreviations.begin(), abbreviations.end(), piece) == abbreviations.end())
            return false;
        at = stop + 1;
    }
    return true;
}

// The word without a ']' at either end, which closes or opens no bracket of its own.
std::string without_stray_bracket(std::string word) {
    if (word.find('[') != std::string::npos) return word;
    if (!word.empty() && word.back() == ']') word.pop_back();
    if (!word.empty() && word.front() == ']') word.erase(0, 1);
    return word;
}

// Whether a bracket after the headword is its etymology, and not its inflections ([imp. &
// p. p. Dight]), a label ([Obs.]) or how else it is written ([Written also ...]).
bool is_etymology(std::string_view inside) {
    if (inside.find(' ') == std::string_view::npos) return false;
    for (const std::string_view not_one :
         {"imp.", "pl.", "p. p.", "p. pr.", "sing.", "compar.", "superl.", "Compar.", "Superl.",
          "Imp.", "Pl.", "Written", "Also", "Sometimes", "Obs"})
        if (inside.starts_with(not_one)) return false;
    return true;
}

// What follows a pronunciation a space apart from it, as "Fac"u*lar\a." and
// "\moo"lah\(m[=oo]"l[.a])" have not: `at` is where the pronunciation ends.
void space_after_pronunciation(std::string_view text, std::size_t at, std::string& heading) {
    if (at < text.size() && text[at] != ' ' && text[at] != ',' && text[at] != ';') heading += ' ';
}

// Where the plural forms that start at `start`, after "pl.", end: forms named by their language
// ("E. Acanthuses, L. Acanthi.") or with a respelling ("Apses ([a^]p"s[e^]z)."), through the
// word whose stop ends them, and any more named by a language after it; npos where none start.
std::size_t plural_forms_end(std::string_view text, std::size_t start) {
    const auto word_at = [&](std::size_t at) {
        while (at < text.size() && text[at] == ' ') ++at;
        return text.substr(at, std::min(text.find(' ', at), text.size()) - at);
    };
    const auto is_language = [](std::string_view word) {
        for (const std::string_view language : {"E.", "L.", "F.", "It.", "Eng.", "NL.", "Gr."})
            if (word == language) return true;
        return false;
    };
    const std::string_view first = word_at(start);
    const std::size_t after_first = start + first.size();
    if (!is_language(first) && !word_at(after_first).starts_with('('))
        return std::string_view::npos;
    int depth = 0;
    for (std::size_t at = start; at < text.size();) {
        while (at < text.size() && text[at] == ' ') ++at;
        const std::string_view word = word_at(at);
        if (word.empty() || (word[0] == '[' && code_at(text, at).length == 0 && depth == 0))
            return at;
        for (const char c : word) depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        at += word.size();
        if (depth <= 0 && word.ends_with('.') && !is_language(word) && !is_language(word_at(at)))
            return at;
    }
    return text.size();
}

// Where another headword at `start` has its pronunciation: the " \\" after it, or npos where
// the words there are none. One word, "Alexipharmical \\A*lex`i*phar"mic*al\\", or as many
// words as the pronunciation has, "Thomas slag \\Thom"as slag\\".
std::size_t form_pronounced(std::string_view text, std::size_t start) {
    const std::string_view ahead = text.substr(start, 90);
    const std::size_t slash = ahead.find('\\');
    if (slash == std::string_view::npos || slash < 2 || ahead[slash - 1] != ' ')
        return std::string_view::npos;
    const std::string_view words = ahead.substr(0, slash - 1);
    if (words.find_first_of(",;") != std::string_view::npos) return std::string_view::npos;
    const auto spaces = std::count(words.begin(), words.end(), ' ');
    if (spaces == 0)
        return words.find('.') == std::string_view::npos ? start + slash - 1
                                                         : std::string_view::npos;
    const std::size_t shut = ahead.find('\\', slash + 1);
    if (shut == std::string_view::npos) return std::string_view::npos;
    const std::string_view marked = ahead.substr(slash + 1, shut - slash - 1);
    return std::count(marked.begin(), marked.end(), ' ') == spaces ? start + slash - 1
                                                                   : std::string_view::npos;
}

// Where the heading of an entry's first paragraph ends, after its pronunciation at `at`: the
// grammar words, field labels such as (Zool.), plural forms with their respellings, other
// headwords with their pronunciations, and brackets; the etymology taken out into
// `etymology`, the other headwords' syllables into `forms`, the rest into `heading`.
struct Heading {
    std::string text, etymology;
    std::vector<std::string> forms;
};
std::size_t read_heading(std::string_view text, const Closings& closings, std::size_t at,
                         Heading& read) {
    std::string& heading = read.text;
    std::string& etymology = read.etymology;
    bool after_form = false;  // a plural form, which its respelling may follow
    // A "pl." last read: where it starts, and how long the heading was before it.
    std::size_t plural_end = std::string_view::npos, plural_start = 0, heading_before = 0;
    std::string mended;  // a word of grammar as the heading shows it, where GCIDE mistyped it
    while (at < text.size()) {
        std::size_t start = at;
        while (start < text.size() && text[start] == ' ') ++start;
        if (start == text.size()) return start;
        std::size_t end = std::string_view::npos;
        const char c = text[start];
        bool is_etymology_here = false;
        if (c == '[' && code_at(text, start).length == 0) {
            end = closings.at(start);
            if (end == std::string_view::npos) return at;
            const std::string_view inside = text.substr(start + 1, end - start - 1);
            is_etymology_here = etymology.empty() && is_etymology(inside);
            ++end;
        } else if (c == '(') {
            end = closings.at(start);
            const bool label = end != std::string_view::npos && end > start + 2 &&
                               text[start + 1] >= 'A' && text[start + 1] <= 'Z' &&
                               text[end - 1] == '.';
            if (end == std::string_view::npos || !(label || after_form)) return at;
            ++end;
        } else if (c == '{') {
            end = closings.at(start);
            if (end == std::string_view::npos) return at;
            ++end;
            while (end < text.size() && text[end] != ' ') ++end;
        } else if (c == ',' && form_pronounced(text, start + 1) != std::string_view::npos) {
            // Another headword after a comma with no space (Baptistery's "\,Baptistry").
            heading += text.substr(at, start + 1 - at);
            heading += ' ';
            at = start + 1;
            continue;
        } else if (const std::size_t pronounced = form_pronounced(text, start);
                   pronounced != std::string_view::npos) {
            // Another headword with its pronunciation: "Alexipharmical \A*lex`i*phar"mic*al\".
            end = text.find('\\', pronounced + 2);
            if (end == std::string_view::npos) return at;
            heading += text.substr(at, start - at);
            read.forms.push_back(
                reader_notation(text.substr(pronounced + 2, end - pronounced - 2)));
            heading += read.forms.back();
            at = end + 1;
            space_after_pronunciation(text, at, heading);
            after_form = true;
            continue;
        } else {
            end = std::min(text.find(' ', start), text.size());
            std::string word = plain(text.substr(start, end - start));
            // Typos in GCIDE's headings, mended: a bracket that closes or opens nothing
            // (Biopsychic's "a.]", anopia's "]a."), a comma with no space before the part of
            // speech (Bdellomorpha's "\,n.", Volubile's "\],a.") or with a stop after it
            // (Dorsiferous' "\,.").
            if (std::string bare = without_stray_bracket(word); bare != word || bare[0] == ',') {
                const bool comma = bare.size() > 1 && bare[0] == ',';
                if (comma) bare.erase(0, 1);
                if (is_grammar(bare)) {
                    word = bare;
                    mended =
                        std::string(text.substr(at, start - at)) + (!comma        ? word
                                                                    : word == "." ? std::string(",")
                                                                                  : ", " + word);
                }
            }
            if (!is_grammar(word)) {
                if (plural_end != at) return at;
                // "n., pl. of Goose", "a.; compar. of Good": the definition starts at "pl.".
                if (word == "of") {
                    heading.resize(heading_before);
                    return plural_start;
                }
                // "n.; pl. E. Acanthuses, L. Acanthi.", "pl. Apses (ăp′sĕz).": the forms are
                // the heading's. Else, "n. pl. The articles of dress": the definition starts
                // after "pl.".
                const std::size_t forms_end = plural_forms_end(text, start);
                if (forms_end == std::string_view::npos) return at;
                heading += text.substr(at, forms_end - at);
                at = forms_end;
                plural_end = std::string_view::npos;
                continue;
            }
            if (word == "pl." || word == "compar." || word == "superl.") {
                plural_end = end;
                plural_start = start;
                heading_before = heading.size();
            }
        }
        after_form = c == '{';
        if (is_etymology_here)
            etymology = text.substr(start, end - start);
        else if (!mended.empty())
            heading += mended;
        else
            heading += text.substr(at, end - at);
        mended.clear();
        at = end;
    }
    return at;
}

// The entry without what follows its last source tag: dict-gcide's entries end with the
// next one's headword ("[1913 Webster] Abelite"), a line or two.
std::string_view without_next_headword(std::string_view text) {
    std::size_t end = std::string_view::npos;
    std::size_t shut = 0;  // the first ']' after the bracket being read
    for (std::size_t open = text.find('['); open != std::string_view::npos;
         open = text.find('[', open + 1)) {
        if (shut <= open) shut = text.find(']', open);
        if (shut == std::string_view::npos) break;
        if (is_source_tag(text.substr(open + 1, shut - open - 1))) end = shut + 1;
    }
    if (end == std::string_view::npos) return text;
    const std::string_view rest = text.substr(end);
    if (std::count(rest.begin(), rest.end(), '\n') > 3 || rest.size() > 120) return text;
    return text.substr(0, end);
}

// The entry's paragraphs, lines joined, the markup still in; the first `most` of them.
std::vector<std::string> raw_paragraphs(std::string_view text, std::size_t most) {
    std::vector<std::string> paragraphs(1);
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
        if (line.empty()) {
            if (paragraphs.back().empty()) continue;
            if (paragraphs.size() == most) break;
            paragraphs.emplace_back();
            continue;
        }
        if (!paragraphs.back().empty()) paragraphs.back() += ' ';
        paragraphs.back() += line;
    }
    if (paragraphs.back().empty()) paragraphs.pop_back();
    return paragraphs;
}

// dict-gcide is UTF-8 but for a few bytes of Windows-1252 (a ’ as 0x92, a ç as 0xE7): each
// byte that is no part of a UTF-8 character is taken as that code page's, so that what is
// shown is UTF-8 throughout.
std::string as_utf8(std::string_view text) {
    // Windows-1252's characters for 0x80 to 0x9F, where it differs from Latin-1; its five
    // unassigned bytes become U+FFFD.
    constexpr std::array<char16_t, 32> from_0x80{
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded character = decode_utf8(text, at);
        if (character.length > 0) {
            out.append(text.substr(at, character.length));
            at += character.length;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[at++]);
        append_utf8(out, byte < 0xA0 ? from_0x80[byte - 0x80] : byte);
    }
    return out;
}

}  // namespace

std::string_view gcide_letters(std::string_view code) {
    for (const Code& known : codes)
        if (known.name == code) return known.letters;
    return {};
}

std::string reader_notation(std::string_view marked) {
    std::string out;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const char c = marked[i];
        if (c == '[' && take_code(marked, i, out)) continue;
        if (c == '*')
            out += "·";
        else if (c == '"')
            out += "′";
        else if (c == '`')
            out += "″";
        else
            out += c;
    }
    return out;
}

GcideEntry gcide_entry(std::string_view raw, GcideParts parts) {
    GcideEntry entry;
    const std::string text = as_utf8(raw);
    const std::vector<std::string> paragraphs = raw_paragraphs(
        without_next_headword(text), parts == GcideParts::heading ? 1 : std::string::npos);
    if (paragraphs.empty()) return entry;
    // The first paragraph opens "Headword \Head"word\ (respelling), n. [etymology] ...".
    const std::string& first = paragraphs.front();
    std::size_t body = 0;
    const std::size_t open = first.find('\\');
    const std::size_t close = open == std::string::npos ? open : first.find('\\', open + 1);
    // A pronunciation after the headword, not one in a sense's text.
    if (close != std::string::npos && first.find_first_of(".,;:([{", 0) > open) {
        const Closings closings(first);
        entry.pronounced = plain(reader_notation(first.substr(open + 1, close - open - 1)));
        std::string heading = entry.pronounced;
        std::size_t at = close + 1;
        if (first.compare(at, 2, " (") == 0) {
            const std::size_t shut = closings.at(at + 1);
            if (shut != std::string::npos) {
                entry.respelling = plain(reader_notation(first.substr(at + 2, shut - at - 2)));
                if (is_lacking_respelling(entry.respelling))
                    entry.respelling.clear();
                else
                    heading += " (" + entry.respelling + ")";
                at = shut + 1;
            }
        }
        space_after_pronunciation(first, at, heading);
        Heading rest;
        body = read_heading(first, closings, at, rest);
        entry.heading = without_repeated_labels(with_gaps_shown(plain(heading + rest.text), true));
        while (!entry.heading.empty() &&
               (entry.heading.back() == ',' || entry.heading.back() == ';'))
            entry.heading.pop_back();
        entry.etymology = with_gaps_shown(plain(rest.etymology), true);
        for (const std::string& form : rest.forms) entry.other_forms.push_back(plain(form));
    }
    if (parts == GcideParts::heading) return entry;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const std::string_view paragraph = paragraphs[i];
        std::string clean =
            with_gaps_shown(plain(i == 0 ? paragraph.substr(body) : paragraph), false);
        if (!clean.empty()) entry.paragraphs.push_back(std::move(clean));
    }
    return entry;
}

}  // namespace wotd
