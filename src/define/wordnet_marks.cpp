/*
 * Decides whether a word is offensive by walking from its key to its index line, from there to
 * each synset, and from a synset's usage pointers to the noun synsets they name. The walk stops at
 * the first mark found, and both words and usage domains are remembered in maps, so a repeated
 * question reads no file. The hand-kept list is separate: OffensiveMarks does not consult it, so a
 * caller that wants both answers asks both. The gloss filter leaves the judgement to the predicate
 * it is given.
 */
#include "wordnet_marks.h"

#include <algorithm>
#include <string_view>

#include "wordnet_lines.h"

namespace wotd {

namespace {

// A synset's line at its offset, read; nothing where none starts there.
std::optional<SynsetLine> synset_at(SortedLines& data, std::int64_t offset) {
    const auto line = data.line_at(offset);
    // An offset that falls inside a line still yields text, so the line must also open with that
    // same offset before it is parsed.
    if (!line || !is_synset_at(*line, offset)) return std::nullopt;
    return read_synset_line(*line);
}

}  // namespace

namespace {

// Words WordNet marks in no sense that a greeting keeps away from, with why. A greeting errs on
// the side of caution: a word is kept off every page, in every sense.
struct OwnMark {
    std::string_view word, reason;
};
constexpr OwnMark own_marks[] = {
    {"gip", "gyp, spelt so"},
    {"gipped", "gyp's past"},
    {"gipping", "gyp's present participle"},
    {"gips", "gyp's present"},
    {"gyp", "to cheat: from Gypsy, the name of a people"},
    {"gypped", "gyp's past"},
    {"gypping", "gyp's present participle"},
    {"gyps", "gyp's present"},
    {"sodding", "a vulgar intensifier"},
};

}  // namespace

// The whole key is compared, case included, so it must already be in index_key's form: "gyp" is
// found, "Gyp" is not.
bool marked_by_us(std::string_view key) {
    return std::any_of(std::begin(own_marks), std::end(own_marks),
                       [&](const OwnMark& mark) { return mark.word == key; });
}

std::string without_marked_examples(std::string_view gloss,
                                    const std::function<bool(const std::string&)>& marked) {
    std::string out;
    for (std::size_t at = 0; at < gloss.size();) {
        // An example: "; " and a quoted text, or a quoted text that opens the gloss.
        const std::size_t open = gloss.find('"', at);
        if (open == std::string_view::npos) {
            out.append(gloss.substr(at));
            break;
        }
        const std::size_t shut = gloss.find('"', open + 1);
        if (shut == std::string_view::npos) {
            out.append(gloss.substr(at));
            break;
        }
        // Dropping the example takes its separator too. With "gypped" marked, `a cheat; "he gypped
        // me"; "a fair deal"` has open at 9 and start at 7, which leaves `a cheat; "a fair deal"`.
        std::size_t start = open;
        if (start >= 2 && gloss.substr(start - 2, 2) == "; ") start -= 2;
        const std::string_view example = gloss.substr(open + 1, shut - open - 1);
        bool offends = false;
        for (std::size_t w = 0; w < example.size() && !offends;) {
            const auto letter = [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            };
            while (w < example.size() && !letter(example[w])) ++w;
            std::size_t end = w;
            while (end < example.size() && letter(example[end])) ++end;
            // Text after the last word, such as a full stop, leaves an empty run here, which is
            // not looked up. An apostrophe splits a word: "don't" is asked as "don" and "t".
            if (end > w) {
                offends = marked(index_key(example.substr(w, end - w)));
            }
            w = end;
        }
        out.append(gloss.substr(at, (offends ? start : shut + 1) - at));
        at = shut + 1;
    }
    return out;
}

bool OffensiveMarks::marked(const std::string& key) {
    if (const auto known = words_.find(key); known != words_.end()) return known->second;
    const bool marked = std::any_of(parts_.begin(), parts_.end(),
                                    [&](const WordNetPart& part) { return marked_in(part, key); });
    words_.emplace(key, marked);
    return marked;
}

bool OffensiveMarks::marked_in(const WordNetPart& part, const std::string& key) {
    const auto lines = part.index->lines_equal_to(key);
    // A word absent from this part of speech is not marked by it, whereas a line that is found but
    // cannot be parsed counts as a mark.
    if (lines.empty()) return false;
    const auto index = read_index_line(lines.front());
    if (!index) return true;
    for (const std::int64_t offset : index->synsets) {
        const auto synset = synset_at(*part.data, offset);
        if (!synset) return true;
        if (gloss_marks_its_words(synset->gloss) || example_marks_word(synset->gloss, key))
            return true;
        for (const SynsetLine::Pointer& pointer : synset->pointers) {
            if (pointer.symbol != ";u" || pointer.part != 'n') continue;
            // Source 2 means words[1]; a number past the last word matches nothing.
            const bool this_word =
                pointer.source == 0 ||
                (pointer.source <= synset->words.size() &&
                 index_key(plain_word(synset->words[pointer.source - 1])) == key);
            if (this_word && offensive_domain(pointer.offset)) return true;
        }
    }
    return false;
}

bool OffensiveMarks::offensive_domain(std::int64_t noun_offset) {
    if (const auto known = domains_.find(noun_offset); known != domains_.end())
        return known->second;
    // The offset is meaningful only in the noun data, hence the first part and the caller's check
    // for 'n'.
    const auto domain = synset_at(*parts_.front().data, noun_offset);
    const bool offensive =
        !domain ||
        std::any_of(domain->words.begin(), domain->words.end(), [](const std::string& w) {
            const std::string key = index_key(plain_word(w));
            for (const std::string_view name :
                 {"obscenity", "vulgarism", "ethnic_slur", "disparagement", "derogation"})
                if (key == name) return true;
            return false;
        });
    domains_.emplace(noun_offset, offensive);
    return offensive;
}

}  // namespace wotd
