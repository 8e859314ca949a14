#include "gcide_text.h"

#include <algorithm>
#include <array>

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

// Whether a bracket's text names only where the text came from: [1913 Webster], [PJC],
// [Webster 1913 Suppl. + WordNet 1.5]. A label such as [Obs.] or [Scot.] is not one.
bool is_source_tag(std::string_view inside) {
    constexpr std::array<std::string_view, 16> sources{
        "Webster", "Suppl.",  "WordNet", "PJC",    "PJC.",  "AS",   "RDH",  "RP",
        "GG",      "Century", "Dict.",   "Dict.,", "sense", "MW10", "MI11", "WE1"};
    bool named = false;
    for (std::size_t at = 0; at < inside.size();) {
        const std::size_t end = std::min(inside.find_first_of(" +", at), inside.size());
        const std::string_view word = inside.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        if (std::all_of(word.begin(), word.end(), [](char c) { return is_digit(c) || c == '.'; }))
            continue;  // a year, an edition
        if (std::find(sources.begin(), sources.end(), word) == sources.end()) return false;
        named = true;
    }
    return named;
}

// Where the bracket opening at `open` closes, counting those nested in it; npos if it does not.
std::size_t closing(std::string_view text, std::size_t open, char opens, char closes) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == opens) ++depth;
        if (text[i] == closes && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// A code at `at` (an opening bracket): its letters, and the length of the code with brackets.
std::pair<std::string_view, std::size_t> code_at(std::string_view text, std::size_t at) {
    const std::size_t shut = text.find(']', at);
    if (shut == std::string_view::npos || shut - at > 9) return {{}, 0};
    const std::string_view letters = gcide_letters(text.substr(at + 1, shut - at - 1));
    return {letters, letters.empty() ? 0 : shut - at + 1};
}

// Where a code opens at `at`, its letters onto `out`, and `at` onto its closing bracket.
bool take_code(std::string_view text, std::size_t& at, std::string& out) {
    const auto [letters, length] = code_at(text, at);
    if (length == 0) return false;
    out += letters;
    at += length - 1;
    return true;
}

// Whether text in parentheses is a respelling, marked for syllables and stress within its
// words, and not a quotation ("as if").
bool is_respelling(std::string_view inside) {
    for (std::size_t i = 1; i + 1 < inside.size(); ++i)
        if ((inside[i] == '"' || inside[i] == '*' || inside[i] == '`') && inside[i - 1] != ' ' &&
            inside[i + 1] != ' ')
            return true;
    return false;
}

// Text with its markup taken out: codes as letters, source tags, braces and the syllable marks
// within them (cross-references and run-on words: {Fa*cin"o*rous*ness}) and pronunciations
// between backslashes dropped; spaces that the cuts doubled, and before a comma, closed up.
std::string plain(std::string_view text) {
    std::string out;
    bool in_braces = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '[') {
            if (take_code(text, i, out)) continue;
            const std::size_t shut = closing(text, i, '[', ']');
            if (shut != std::string_view::npos && is_source_tag(text.substr(i + 1, shut - i - 1))) {
                i = shut;
                continue;
            }
        }
        if (c == '(') {  // a respelling: (ŏb"ĕ*lī)
            const std::size_t shut = closing(text, i, '(', ')');
            if (shut != std::string_view::npos && is_respelling(text.substr(i + 1, shut - i - 1))) {
                out += '(';
                out += reader_notation(text.substr(i + 1, shut - i - 1));
                out += ')';
                i = shut;
                continue;
            }
        }
        if (c == '\\') {
            const std::size_t close = text.find('\\', i + 1);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        if (c == '{' || c == '}') {
            in_braces = c == '{';
            continue;
        }
        if (in_braces && (c == '*' || c == '"' || c == '`')) continue;
        // A book's name in an etymology, "(--Gen. i. 2)": the dashes that mark it go.
        if (c == '-' && text.substr(i).starts_with("--") && i + 2 < text.size() &&
            text[i + 2] >= 'A' && text[i + 2] <= 'Z') {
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
// case and shortened (n., v. t., a., pl., imp. & p. p.), "&" and "or".
bool is_grammar(std::string_view word) {
    if (word == "&" || word == "or") return true;
    while (!word.empty() && (word.back() == ',' || word.back() == ';')) word.remove_suffix(1);
    if (word.empty() || word == ".") return true;  // the comma after the pronunciation
    return word.size() >= 2 && word.size() <= 8 && word.back() == '.' && word[0] >= 'a' &&
           word[0] <= 'z';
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

// Where the heading of an entry's first paragraph ends, after its pronunciation at `at`: the
// grammar words, field labels such as (Zool.), plural forms with their respellings, and
// brackets; the etymology taken out into `etymology`, the rest into `heading`.
std::size_t read_heading(std::string_view text, std::size_t at, std::string& heading,
                         std::string& etymology) {
    bool after_form = false;  // a plural form, which its respelling may follow
    // A "pl." last read: where it starts, and how long the heading was before it.
    std::size_t plural_end = std::string_view::npos, plural_start = 0, heading_before = 0;
    while (at < text.size()) {
        std::size_t start = at;
        while (start < text.size() && text[start] == ' ') ++start;
        if (start == text.size()) return start;
        std::size_t end = std::string_view::npos;
        const char c = text[start];
        bool is_etymology_here = false;
        if (c == '[' && code_at(text, start).second == 0) {
            end = closing(text, start, '[', ']');
            if (end == std::string_view::npos) return at;
            const std::string_view inside = text.substr(start + 1, end - start - 1);
            is_etymology_here = etymology.empty() && is_etymology(inside);
            ++end;
        } else if (c == '(') {
            end = closing(text, start, '(', ')');
            const bool label = end != std::string_view::npos && end > start + 2 &&
                               text[start + 1] >= 'A' && text[start + 1] <= 'Z' &&
                               text[end - 1] == '.';
            if (end == std::string_view::npos || !(label || after_form)) return at;
            ++end;
        } else if (c == '{') {
            end = closing(text, start, '{', '}');
            if (end == std::string_view::npos) return at;
            ++end;
            while (end < text.size() && text[end] != ' ') ++end;
        } else if (const std::size_t pronounced = text.find(" \\", start);
                   pronounced != std::string_view::npos &&
                   text.substr(start, pronounced - start).find_first_of(" ,;.") ==
                       std::string_view::npos) {
            // Another headword with its pronunciation: "Alexipharmical \A*lex`i*phar"mic*al\".
            end = text.find('\\', pronounced + 2);
            if (end == std::string_view::npos) return at;
            heading += text.substr(at, start - at);
            heading += reader_notation(text.substr(pronounced + 2, end - pronounced - 2));
            at = end + 1;
            after_form = true;
            continue;
        } else {
            end = std::min(text.find(' ', start), text.size());
            const std::string word = plain(text.substr(start, end - start));
            // "n., pl. of Goose", "a.; compar. of Good": the definition starts at "pl.".
            if (!is_grammar(word)) {
                if (plural_end != at) return at;
                heading.resize(heading_before);
                return plural_start;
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
        else
            heading += text.substr(at, end - at);
        at = end;
    }
    return at;
}

// An author's name that ends a quotation's line, "--Shak.", which the quotation stands
// without; the names of books in brackets or parentheses (--Gen. i. 2) stay.
std::size_t author_at(std::string_view line, int& depth) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '[' || c == '(') ++depth;
        if ((c == ']' || c == ')') && depth > 0) --depth;
        if (depth == 0 && c == '-' && line.substr(i).starts_with("--") && i + 2 < line.size() &&
            line[i + 2] >= 'A' && line[i + 2] <= 'Z')
            return i;
    }
    return std::string_view::npos;
}

// The entry without what follows its last source tag: dict-gcide's entries end with the
// next one's headword ("[1913 Webster] Abelite"), a line or two.
std::string_view without_next_headword(std::string_view text) {
    std::size_t end = std::string_view::npos;
    for (std::size_t open = text.find('['); open != std::string_view::npos;
         open = text.find('[', open + 1)) {
        const std::size_t shut = text.find(']', open);
        if (shut == std::string_view::npos) break;
        if (is_source_tag(text.substr(open + 1, shut - open - 1))) end = shut + 1;
    }
    if (end == std::string_view::npos) return text;
    const std::string_view rest = text.substr(end);
    if (std::count(rest.begin(), rest.end(), '\n') > 3 || rest.size() > 120) return text;
    return text.substr(0, end);
}

// The entry's paragraphs, lines joined, authors' names and the lines they run on to dropped;
// the markup still in.
std::vector<std::string> raw_paragraphs(std::string_view text) {
    std::vector<std::string> paragraphs(1);
    bool after_author = false;
    int depth = 0;  // brackets and parentheses open, across lines
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        std::size_t indent = 0;
        while (indent < line.size() && (line[indent] == ' ' || line[indent] == '\t')) ++indent;
        line.remove_prefix(indent);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
        if (line.empty()) {
            if (!paragraphs.back().empty()) paragraphs.emplace_back();
            after_author = false;
            depth = 0;
            continue;
        }
        if (after_author && indent >= 20) continue;  // the rest of the name, far to the right
        const std::size_t author = author_at(line, depth);
        after_author = author != std::string_view::npos;
        if (after_author) line = line.substr(0, author);
        if (!paragraphs.back().empty()) paragraphs.back() += ' ';
        paragraphs.back() += line;
    }
    if (paragraphs.back().empty()) paragraphs.pop_back();
    return paragraphs;
}

// The character's UTF-8 bytes.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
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

GcideEntry gcide_entry(std::string_view raw) {
    GcideEntry entry;
    const std::string text = as_utf8(raw);
    std::vector<std::string> paragraphs = raw_paragraphs(without_next_headword(text));
    if (paragraphs.empty()) return entry;
    // The first paragraph opens "Headword \Head"word\ (respelling), n. [etymology] ...".
    const std::string& first = paragraphs.front();
    std::size_t body = 0;
    const std::size_t open = first.find('\\');
    const std::size_t close = open == std::string::npos ? open : first.find('\\', open + 1);
    // A pronunciation after the headword, not one in a sense's text.
    if (close != std::string::npos && first.find_first_of(".,;:([{", 0) > open) {
        entry.pronounced = plain(reader_notation(first.substr(open + 1, close - open - 1)));
        std::string heading = entry.pronounced;
        std::size_t at = close + 1;
        if (first.compare(at, 2, " (") == 0) {
            const std::size_t shut = closing(first, at + 1, '(', ')');
            if (shut != std::string::npos) {
                entry.respelling = plain(reader_notation(first.substr(at + 2, shut - at - 2)));
                heading += " (" + entry.respelling + ")";
                at = shut + 1;
            }
        }
        std::string rest, etymology;
        body = read_heading(first, at, rest, etymology);
        entry.heading = plain(heading + rest);
        while (!entry.heading.empty() &&
               (entry.heading.back() == ',' || entry.heading.back() == ';'))
            entry.heading.pop_back();
        entry.etymology = plain(etymology);
    }
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        std::string clean = plain(i == 0 ? std::string_view(paragraphs[0]).substr(body)
                                         : std::string_view(paragraphs[i]));
        if (!clean.empty()) entry.paragraphs.push_back(std::move(clean));
    }
    return entry;
}

}  // namespace wotd
