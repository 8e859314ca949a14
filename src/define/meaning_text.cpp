#include "meaning_text.h"

#include <algorithm>
#include <vector>

#include "text_columns.h"

namespace wotd {

std::string wrapped(std::string_view given, std::string_view first, std::string_view rest,
                    std::size_t width) {
    // What a dictionary holds that a terminal would obey (a title or a clear-screen sequence in
    // an entry) is shown as the other programs show it, \x1B.
    const std::string escaped = escaped_text(given);
    const std::string_view text = escaped;
    std::string out(first);
    std::size_t used = text_columns(first);
    bool line_has_word = false;
    for (std::size_t at = 0; at < text.size();) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at == text.size()) break;
        const std::size_t end = std::min(text.find(' ', at), text.size());
        std::string_view word = text.substr(at, end - at);
        at = end;
        std::size_t columns = text_columns(word);
        const std::size_t needed = columns + (line_has_word ? 1 : 0);
        if (line_has_word && used + needed > width) {
            out += '\n';
            out += rest;
            used = text_columns(rest);
            line_has_word = false;
        }
        if (line_has_word) {
            out += ' ';
            ++used;
        }
        // A word wider than a line is broken where the line ends, as a terminal would break
        // it; each line takes at least one character of it. Each piece's columns are counted
        // once, so that a word of any length costs its length.
        while (used + columns > width) {
            const std::size_t cut = bytes_within(word, width > used ? width - used : 0);
            if (cut == word.size()) break;
            out += word.substr(0, cut);
            columns -= text_columns(word.substr(0, cut));
            word.remove_prefix(cut);
            out += '\n';
            out += rest;
            used = text_columns(rest);
        }
        out += word;
        used += columns;
        line_has_word = true;
    }
    return out + "\n";
}

namespace {

// A part's heading, its etymology, and its first `senses` senses, each with its synonyms; where
// each of these paragraphs ends is added to `ends`, as an offset into the text.
std::string part_text(const Meaning::Part& part, std::size_t senses, std::size_t width,
                      std::vector<std::size_t>& ends) {
    std::string out;
    const auto add = [&](const std::string& paragraph) {
        out += paragraph;
        ends.push_back(out.size());
    };
    add(wrapped(part.heading, "", "  ", width));
    if (!part.etymology.empty()) add(wrapped(part.etymology, "   ", "     ", width));
    for (std::size_t i = 0; i < std::min(senses, part.senses.size()); ++i) {
        if (!part.numbered) {
            // A hanging indent tells each paragraph from the lines it wraps to.
            add(wrapped(part.senses[i], "   ", "     ", width));
            continue;
        }
        std::string number = std::to_string(i + 1) + ". ";
        if (number.size() < 4) number.insert(0, 4 - number.size(), ' ');
        const std::string indent(2 + number.size(), ' ');
        add(wrapped(part.senses[i], "  " + number, indent, width));
        if (i < part.synonyms.size() && !part.synonyms[i].empty()) {
            std::string list = "synonyms:";
            for (const std::string& synonym : part.synonyms[i])
                list += (list.back() == ':' ? " " : ", ") + synonym;
            add(wrapped(list, indent, indent + "  ", width));
        }
    }
    return out;
}

// The text's last line, which ends at `end`, marked as cut short with "…", within the width:
// words go from its end to make room, or, for a line of one word, characters.
void mark_cut(std::string& text, std::size_t end, std::size_t width) {
    if (end < 2) return;
    const std::size_t start = text.rfind('\n', end - 2) + 1;  // npos + 1 is 0
    std::string line = text.substr(start, end - 1 - start);
    const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
    while (text_columns(line) + 1 > width && line.size() > indent + 1) {
        const std::size_t space = line.rfind(' ');
        if (space != std::string::npos && space > indent)
            line.resize(line.find_last_not_of(' ', space) + 1);
        else
            line.resize(bytes_within(line, text_columns(line) - 1));
    }
    text.replace(start, end - 1 - start, line + "…");
}

std::size_t lines_in(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::string pronunciation_line(const Meaning& meaning, std::size_t width) {
    return meaning.pronunciation.empty() ? "" : wrapped(meaning.pronunciation, "", "  ", width);
}

}  // namespace

std::string meaning_text(const Meaning& meaning, std::size_t width) {
    std::string out = pronunciation_line(meaning, width);
    std::vector<std::size_t> ends;
    for (const Meaning::Part& part : meaning.parts)
        out += part_text(part, part.senses.size(), width, ends);
    return out + "(" + meaning.source + ")\n";
}

std::string meaning_card(const Meaning& meaning, std::size_t width, std::size_t lines,
                         std::string_view whole) {
    // The source and the line that says where the rest is are kept room for.
    const std::string more = wrapped(whole, "", "  ", width);
    const std::string source = "(" + meaning.source + ")\n";
    const std::size_t closing = lines_in(source) + lines_in(more);
    std::string out = pronunciation_line(meaning, width);
    std::vector<std::size_t> ends{out.size()};  // where paragraphs end
    std::size_t used = lines_in(out);
    bool all = true;
    for (std::size_t i = 0; i < meaning.parts.size(); ++i) {
        const Meaning::Part& part = meaning.parts[i];
        std::vector<std::size_t> part_ends;
        const std::string first = part_text(part, 1, width, part_ends);
        const std::size_t needed = lines_in(first);
        if (i > 0 && used + needed + closing > lines) {
            all = false;
            break;
        }
        for (const std::size_t end : part_ends) ends.push_back(out.size() + end);
        out += first;
        used += needed;
        all = all && part.senses.size() <= 1;
    }
    // A first sense too long for the card is cut at its last line that fits, marked "…" where
    // that is within a paragraph.
    std::size_t room = lines - (all ? lines_in(source) : closing);
    if (used > room) {
        all = false;
        room = lines - closing;
        std::size_t end = 0;
        for (std::size_t n = 0; n < room; ++n) end = out.find('\n', end) + 1;
        out.resize(end);
        if (end > 0 && std::find(ends.begin(), ends.end(), end) == ends.end())
            mark_cut(out, end, width);
    }
    return out + source + (all ? "" : more);
}

std::string login_card(const Meaning& meaning, std::size_t width, std::string_view word) {
    std::string whole = "The whole entry: wotd-define ";
    for (const char c : word) whole += lower_case(c);
    return meaning_card(meaning, width, login_card_lines, whole);
}

}  // namespace wotd
