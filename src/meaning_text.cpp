/*
 * Lays a meaning out as plain text by greedy word wrapping. Headings, senses and synonym lists
 * each go through wrapped, which ends every paragraph with a line feed, so the pieces join by
 * plain appending.
 */
#include "meaning_text.h"

#include <algorithm>

#include "text_columns.h"

namespace wotd {

// Only spaces split words, and a run of them counts as one; empty or blank text still gives
// `first` and a line feed.
std::string wrapped(std::string_view text, std::string_view first, std::string_view rest,
                    std::size_t width) {
    std::string out(first);
    std::size_t used = text_columns(first);
    bool line_has_word = false;
    for (std::size_t at = 0; at < text.size();) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at == text.size()) break;
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        at = end;
        const std::size_t needed = text_columns(word) + (line_has_word ? 1 : 0);
        // A word moves down only from a line that already holds one, so an overlong word overruns
        // the width instead of leaving a bare prefix above it.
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
        out += word;
        used += text_columns(word);
        line_has_word = true;
    }
    return out + "\n";
}

std::string meaning_text(const Meaning& meaning, std::size_t width) {
    std::string out;
    for (const Meaning::Part& part : meaning.parts) {
        out += wrapped(part.heading, "", "  ", width);
        for (std::size_t i = 0; i < part.senses.size(); ++i) {
            if (!part.numbered) {
                // A hanging indent tells each paragraph from the lines it wraps to.
                out += wrapped(part.senses[i], "   ", "     ", width);
                continue;
            }
            std::string number = std::to_string(i + 1) + ". ";
            // Padding to four characters lines up " 1. " with "10. ", both with an indent of six;
            // "100. " gets seven.
            if (number.size() < 4) number.insert(0, 4 - number.size(), ' ');
            const std::string indent(2 + number.size(), ' ');
            out += wrapped(part.senses[i], "  " + number, indent, width);
            // The bounds test allows for fewer synonym lists than senses.
            if (i < part.synonyms.size() && !part.synonyms[i].empty()) {
                std::string list = "synonyms:";
                for (const std::string& synonym : part.synonyms[i])
                    list += (list.back() == ':' ? " " : ", ") + synonym;
                out += wrapped(list, indent, indent + "  ", width);
            }
        }
    }
    return out + "(" + meaning.source + ")\n";
}

}  // namespace wotd
