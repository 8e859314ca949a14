#include "odds_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "line_rules.h"
#include "odds_advice.h"
#include "report_text.h"
#include "text_columns.h"

namespace wotd {

namespace {

constexpr std::string_view no_word = "(no word)";
constexpr std::size_t widest_bar = 50;
constexpr std::int64_t most_bands = 12;

}  // namespace

std::string share_text(std::int64_t seconds, int decimals) {
    // The share is seconds / 65,536 of the cycle: a binary fraction, so its decimal digits are
    // exact integers, rounded as printf rounds them, the nearest, ties to an even last digit.
    std::int64_t scale = 100;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const std::int64_t exact = seconds * scale;
    std::int64_t rounded = exact / seconds_in_cycle;
    const std::int64_t rest = exact % seconds_in_cycle, half = seconds_in_cycle / 2;
    if (rest > half || (rest == half && rounded % 2 != 0)) ++rounded;
    std::string text;
    append_decimal(text, rounded, decimals);
    return text;
}

namespace {

std::string padded(std::string_view text, std::size_t width) {
    return std::string(text) + std::string(width - std::min(width, text_columns(text)), ' ');
}

// Tabs and backslashes are escaped so that a word never splits a row and an escape is never
// the word's own text; between them, what a terminal would obey (control characters, C1 among
// them, and bytes that are not UTF-8, which a terminal of another encoding may take for C1) is
// written as escaped_text writes it, \xHH a byte. Tabs and backslashes are never part of a
// longer UTF-8 character, so the text splits at them safely.
std::string tsv_field(std::string_view text) {
    std::string field;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t mark = std::min(text.find_first_of("\t\\", at), text.size());
        field += escaped_text(text.substr(at, mark - at));
        if (mark < text.size()) field += text[mark] == '\t' ? "\\t" : "\\\\";
        at = mark + 1;
    }
    return field;
}

const char* reason(Unreached unreached) {
    switch (unreached) {
        case Unreached::no:
            break;
        case Unreached::no_second_lands:
            return "no second lands on the line before it";
        case Unreached::in_first_positions:
            return "the line before it lies in positions 0 to 5, which show the first line";
        case Unreached::cut_into_pieces:
            return "the line before it is cut into pieces, and no piece ends at this line";
        case Unreached::end_mark:
            return "a Ctrl-Z ends the text before it";
        case Unreached::list_ends:
            return "the list ends before it shows a character";
        case Unreached::first_line_unchosen:
            return "no second lands on positions 0 to 5, and no read wraps around to it";
    }
    return "";
}

std::string named_row(const Row& row) {
    return std::string(shown(row)) + " (line " + label(row) + ")";
}

// "Most frequent: WORD (line 2), 29 seconds, 0.044%", or, for a tie, the count and the first few.
void print_extreme(std::string& out, const char* title, const std::vector<const Row*>& rows) {
    const std::int64_t seconds = rows.front()->seconds;
    if (rows.size() == 1) {
        print(out, "%s: %s, %s\n", title, named_row(*rows.front()).c_str(),
              seconds_and_share(seconds).c_str());
        return;
    }
    // Only the names the listing shows are made; the rest, which it only counts, stay empty.
    std::vector<std::string> names(rows.size());
    for (std::size_t i = 0; i < rows.size() && i <= named_at_most; ++i)
        names[i] = named_row(*rows[i]);
    print(out, "%s: %lld words tie, with %s each (%.3f%%):\n  %s\n", title,
          static_cast<long long>(rows.size()), count_of(seconds, "second").c_str(),
          percent(seconds), listing(names).c_str());
}

void print_histogram(std::string& out, const Odds& odds) {
    const std::vector<Band> bands = seconds_histogram(odds);
    std::int64_t most = 0;
    std::size_t label_width = 7;  // "seconds"
    std::vector<std::string> labels;
    for (const Band& band : bands) {
        most = std::max(most, band.words);
        labels.push_back(band.least == band.most
                             ? std::to_string(band.least)
                             : std::to_string(band.least) + "-" + std::to_string(band.most));
        label_width = std::max(label_width, labels.back().size());
    }
    print(out, "\nWords by the seconds each gets:\n%*s  %5s\n", static_cast<int>(label_width),
          "seconds", "words");
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const auto bar = static_cast<std::size_t>(
            (bands[i].words * static_cast<std::int64_t>(widest_bar) + most - 1) / most);
        print(out, "%*s  %5lld%s%s\n", static_cast<int>(label_width), labels[i].c_str(),
              static_cast<long long>(bands[i].words), bar > 0 ? "  " : "",
              std::string(bar, '#').c_str());
    }
}

}  // namespace

std::vector<Band> seconds_histogram(const Odds& odds) {
    std::vector<Band> bands;
    std::int64_t least = seconds_in_cycle, most = 0;
    for (const Row& row : odds.rows) {
        if (row.seconds == 0) continue;
        least = std::min(least, row.seconds);
        most = std::max(most, row.seconds);
    }
    if (most == 0) return bands;
    // ceil(span / most_bands), the span counting both ends: at most most_bands bands.
    const std::int64_t width = (most - least + most_bands) / most_bands;
    for (std::int64_t from = least; from <= most; from += width)
        bands.push_back({from, std::min(most, from + width - 1), 0});
    for (const Row& row : odds.rows)
        if (row.seconds > 0) ++bands[static_cast<std::size_t>((row.seconds - least) / width)].words;
    return bands;
}

std::string odds_tsv(const Odds& odds) {
    std::string out;
    out += "line\tword\tseconds\tpercent\n";
    const auto print_row = [&out](const std::string& label, const std::string& word,
                                  std::int64_t seconds) {
        out += label + '\t' + word + '\t' + std::to_string(seconds) + '\t' +
               share_text(seconds, 4) + '\n';
    };
    for (const Row& row : odds.rows) print_row(label(row), tsv_field(row.word.text()), row.seconds);
    if (odds.no_word_seconds > 0) print_row("-", std::string(no_word), odds.no_word_seconds);
    return out;
}

std::string odds_table(const Odds& odds, const std::string& list, const WordsOfList& read_as_words,
                       const BalancingHelps& balancing_helps) {
    std::string out;
    // Each word as shown, and its columns, worked out once.
    std::vector<std::string> escaped(odds.rows.size());
    std::vector<ShownWord> shown_words;
    shown_words.reserve(odds.rows.size());
    std::size_t word_width = no_word.size(), label_width = 4;
    for (std::size_t i = 0; i < odds.rows.size(); ++i) {
        shown_words.push_back(shown(odds.rows[i], escaped[i]));
        word_width = std::max(word_width, shown_words.back().columns);
        label_width = std::max(label_width, Label(odds.rows[i]).text().size());
    }
    const int lw = static_cast<int>(label_width);
    // Each row by hand rather than through printf, which would cost most of a run.
    out.reserve(odds.rows.size() * (label_width + word_width + 24));
    const auto print_row = [&](std::string_view label, std::string_view word,
                               std::size_t word_columns, std::int64_t seconds) {
        // Built whole in a buffer, then appended once: the widths are bounded, a label by its
        // two numbers and a word by its 38 bytes, each escaped in 4 at most.
        std::array<char, 256> line;
        char* at = line.data();
        const auto put = [&at](std::string_view text, std::size_t columns, std::size_t width,
                               bool left) {
            const std::size_t padding = width - std::min(width, columns);
            if (!left) at = std::fill_n(at, padding, ' ');
            at = std::copy(text.begin(), text.end(), at);
            if (left) at = std::fill_n(at, padding, ' ');
        };
        char number[24];
        const std::string_view count = {number,
                                        std::to_chars(number, number + sizeof number, seconds).ptr};
        const std::string share = share_text(seconds, 3);
        put(label, label.size(), label_width, false);
        put("  ", 2, 0, false);
        put(word, word_columns, word_width, true);
        put("  ", 2, 0, false);
        put(count, count.size(), 7, false);
        put("  ", 2, 0, false);
        put(share, share.size(), 7, false);
        put("%\n", 2, 0, false);
        out.append(line.data(), at);
    };
    print(out, "%*s  %s  %7s  %8s\n", lw, "line", padded("word", word_width).c_str(), "seconds",
          "share");
    for (std::size_t i = 0; i < odds.rows.size(); ++i)
        print_row(Label(odds.rows[i]).text(), shown_words[i].text, shown_words[i].columns,
                  odds.rows[i].seconds);
    if (odds.no_word_seconds > 0) print_row("-", no_word, no_word.size(), odds.no_word_seconds);

    std::vector<const Row*> unreached;
    std::int64_t listed = 0;
    for (const Row& row : odds.rows) {
        if (row.offset == 0) ++listed;
        if (row.offset == 0 && row.seconds == 0) unreached.push_back(&row);
    }
    const std::int64_t past = odds.lines - listed;
    const auto never = static_cast<std::int64_t>(unreached.size()) + past;

    print(out, "\n%s, %lld of which never come%s up.\n", count_of(odds.lines, "line").c_str(),
          static_cast<long long>(never), never == 1 ? "s" : "");
    for (const Row* row : unreached) {
        // "(WORD)", or "(empty)"
        std::string word;
        if (row->word.length != 0) word += '(';
        word += shown(*row);
        if (row->word.length != 0) word += ')';
        print(out, "  line %lld %s: %s\n", static_cast<long long>(row->line), word.c_str(),
              reason(row->unreached));
    }
    if (past > 0)
        print(out, "  %s after line %lld: past the reachable bytes (65,535)\n",
              count_of(past, "line").c_str(), static_cast<long long>(listed));
    if (odds.no_word_seconds > 0)
        print(out, "In %s wotd has no word to show: it says the list holds no words.\n",
              count_of(odds.no_word_seconds, "second").c_str());

    const Spread spread = spread_of(odds);
    if (spread.shown.empty()) return out;
    const std::int64_t most = spread.most.front()->seconds, least = spread.least.front()->seconds;
    const auto words = static_cast<std::int64_t>(spread.shown.size());
    print(out, "Fair share: %.1f seconds a word (65,536 over the %s that come%s up).\n",
          spread.fair_share, count_of(words, "word").c_str(), words == 1 ? "s" : "");
    if (words == 1) {
        print(out, "Only %s comes up.\n", named_row(*spread.shown.front()).c_str());
    } else if (most == least) {
        print(out, "Every word that comes up does so in %s (%.3f%%).\n",
              count_of(most, "second").c_str(), percent(most));
    } else {
        print(out, "Spread: %lld to %lld seconds a word; the most is %.2f times the least.\n",
              static_cast<long long>(least), static_cast<long long>(most),
              static_cast<double>(most) / static_cast<double>(least));
        print_extreme(out, "Most frequent", spread.most);
        print_extreme(out, "Least frequent", spread.least);
    }
    print_histogram(out, odds);
    out += odds_advice(odds, spread, never, list, read_as_words, balancing_helps);
    return out;
}

namespace {

// The length of the markup at the start of `text` that ends at the first `end` after `skip`
// bytes, through `end`; 0 where it does not end.
std::size_t through(std::string_view text, std::size_t skip, std::string_view end) {
    const std::size_t at = text.find(end, skip);
    return at == std::string_view::npos ? 0 : at + end.size();
}

// The length of a doctype declaration at the start of `text`, through its closing >, past any
// internal subset in brackets, and the quoted strings and comments in it, whose quotes and
// brackets are text; 0 where it does not close.
std::size_t doctype_length(std::string_view text) {
    int depth = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' || c == '\'') {
            const std::size_t close = text.find(c, at + 1);
            if (close == std::string_view::npos) return 0;
            at = close;
        } else if (text.substr(at).starts_with("<!--")) {
            const std::size_t comment = through(text.substr(at), 4, "-->");
            if (comment == 0) return 0;
            at += comment - 1;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if (c == '>' && depth <= 0) {
            return at + 1;
        }
    }
    return 0;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether `text` opens with a whole start tag of the root element svg (in its namespace's
// prefix or none): the name, then attributes, each NAME="VALUE" or NAME='VALUE', up to > or />.
// A name or a tag that the bytes given cut short is none.
bool opens_with_svg_tag(std::string_view text) {
    const std::size_t name_end = text.find_first_of(" \t\r\n/>", 1);
    if (name_end == std::string_view::npos) return false;
    const std::string_view name = text.substr(1, name_end - 1);
    if (name.substr(std::min(name.size(), name.find(':') + 1)) != "svg") return false;
    for (std::size_t at = name_end;;) {
        while (at < text.size() && is_blank(text[at])) ++at;
        if (at == text.size()) return false;
        if (text[at] == '>' || text.substr(at).starts_with("/>")) return true;
        const std::size_t equals = text.find_first_of("= \t\r\n/>", at);
        if (equals == at || equals == std::string_view::npos) return false;
        at = equals;
        while (at < text.size() && is_blank(text[at])) ++at;
        if (at == text.size() || text[at] != '=') return false;
        ++at;
        while (at < text.size() && is_blank(text[at])) ++at;
        if (at == text.size() || (text[at] != '"' && text[at] != '\'')) return false;
        const std::size_t close = text.find(text[at], at + 1);
        if (close == std::string_view::npos) return false;
        at = close + 1;
        if (at < text.size() && !is_blank(text[at]) && text[at] != '>' && text[at] != '/')
            return false;
    }
}

// UTF-16 text (with its byte-order mark, or opening "<?" as UTF-16 does without one) as the
// ASCII its markup is written in: each code unit below 0x80 as that byte, any other as a
// letter, which markup reads as text. Other text as it stands.
std::string as_markup(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    int low = -1;  // which byte of a code unit is its low one
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with(std::string_view("<\0?\0", 4))) low = 0;
    if (bytes.starts_with("\xFE\xFF") || bytes.starts_with(std::string_view("\0<\0?", 4))) low = 1;
    if (low < 0) {
        std::string_view text = bytes;
        if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
        return std::string(text);
    }
    std::string text;
    for (std::size_t at = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ? 2 : 0;
         at + 1 < bytes.size(); at += 2) {
        const unsigned unit = byte(at + static_cast<std::size_t>(low)) |
                              byte(at + 1 - static_cast<std::size_t>(low)) << 8;
        text += unit < 0x80 ? static_cast<char>(unit) : 'x';
    }
    return text;
}

}  // namespace

bool looks_like_svg(std::string_view first_bytes, bool whole_file) {
    const std::string markup = as_markup(first_bytes);
    std::string_view text = markup;
    // The prolog, a part at a time: declarations, comments and a doctype, up to the root.
    for (bool markup_seen = false;;) {
        text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t\r\n")));
        // Blank to its end, or a prolog with no root in view: no picture, but for a file
        // that is blank as a whole.
        if (text.empty()) return !markup_seen && whole_file;
        markup_seen = true;
        std::size_t length = 0;
        if (text.starts_with("<?")) {
            length = through(text, 2, "?>");
        } else if (text.starts_with("<!--")) {
            length = through(text, 4, "-->");
        } else if (text.starts_with("<!DOCTYPE")) {
            length = doctype_length(text);
        } else if (text.starts_with('<')) {
            return opens_with_svg_tag(text);
        }
        if (length == 0) return false;
        text.remove_prefix(length);
    }
}

}  // namespace wotd
